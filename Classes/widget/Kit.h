#pragma once

/// What nearly every screen's source file needs, in one include. Headers include only what they use.

#include "engine/action/Actions.h"
#include "engine/base/Notifications.h"
#include "engine/data/Dictionary.h"
#include "engine/data/Format.h"
#include "engine/data/Settings.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "widget/CUPopupLayer.h"
#include "widget/CUWarning.h"
#include "widget/Layout.h"
