#pragma once

#include <functional>
#include <string_view>

#include "engine/Forward.h"

namespace engine {

/// Carries what the player types from the host to the one text field that is attached. Without one it is dropped.
class Keyboard {
public:
    /// Takes UTF-8. A line feed acts as the return key, and other control characters are left out.
    static void insertText(std::string_view text);

    /// Takes one character off the end.
    static void deleteBackward();

    /// Ends the input: the field lets go of the keyboard.
    static void pressReturn();

    /// The attached field, if any.
    static TextField* getField();

    /// Tells the host when to open (true) and to close its text input.
    static void setListener(std::function<void(bool open)> listener);

private:
    friend class TextField;

    static void setField(TextField* field);
};

}  // namespace engine
