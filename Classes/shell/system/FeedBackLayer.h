#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TextField.h"

namespace tarnox {

class CusorTextFiledTTF;

/// A one-field form that sends what the player writes to the game's team, and stays open for another message.
class FeedBackLayer : public Layer, public TextFieldDelegate {
public:
    /// What the message is, as the server files it.
    enum Kind { SUGGESTION = 3, PROBLEM_REPORT = 4 };

    /// The title and the description are shown above the field.
    static Scene* scene(std::string_view title, std::string_view description, Kind kind);
    static FeedBackLayer* create(std::string_view title, std::string_view description, Kind kind);
    bool init(std::string_view title, std::string_view description, Kind kind);

    bool touchBegan(const Touch& touch) override;
    void onTextFieldAttachWithIME(TextField* field) override;
    void onTextFieldDetachWithIME(TextField* field) override;

    void subbmit();
    void onBack();

private:
    void addForm(std::string_view title, std::string_view description);

    void onCompletedCallback(Dictionary reply);

    Kind kind_ = SUGGESTION;
    Sprite* inputBox_ = nullptr;
    CusorTextFiledTTF* field_ = nullptr;
};

}  // namespace tarnox
