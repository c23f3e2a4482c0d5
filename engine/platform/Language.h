#pragma once

namespace engine {

enum Language { LANGUAGE_ENGLISH, LANGUAGE_CHINESE, LANGUAGE_OTHER };

/// The language that the player has chosen for the device.
Language deviceLanguage();

}  // namespace engine
