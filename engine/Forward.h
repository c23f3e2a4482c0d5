#pragma once

/// The engine's classes by name, for headers that only hold pointers, `Ref`s or `WeakRef`s to them.
namespace engine {

class Action;
class Animation;
class Armature;
class AtlasLabel;
class ClippingNode;
class ColorLayer;
class ControlButton;
class Dictionary;
class DrawNode;
class Label;
class Layer;
class Menu;
class MenuItem;
class NineSliceSprite;
class Node;
class ParticleSystem;
class ProgressTimer;
class Renderer;
class Scene;
class Scheduler;
class ScrollView;
class Sprite;
class SpriteBatch;
class TableView;
class TableViewCell;
class TextField;
class Texture;
class Touch;
class UILayer;
class UIWidget;

}  // namespace engine
