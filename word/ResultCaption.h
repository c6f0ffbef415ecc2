// ResultCaption - writes a line about the level being played into a label every frame it is active:
// its format's {level} becomes the level number, {word} the word being resolved or last resolved (in
// capitals), and {reason} the catalogue's line for that word, or fallbackReason when it has none.
//
// Made for the win and lose panels and the level badge; it reads WordManager::Instance and
// RopeLinker::Instance of its world and changes nothing in them. Without either, their parts read as
// empty (the level as 0).
#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Label;
struct LevelWords;

class ResultCaption : public Component {
public:
    // --- Settings ---------------------------------------------------------------------------------
    Ref<Label> label;            // the label written (the object's own when unset)
    std::string format;          // the text with {level}, {word} and {reason} in it
    std::string fallbackReason;  // {reason} of a word the catalogue gives no reason for

    void Fields(FieldVisitor& v) override;
    void OnUpdate() override;

    // The format with its parts filled in for the current level and word.
    std::string Text() const;

private:
    // What the text in madeText_ was made from: it is made again only when one of them changed.
    struct Inputs {
        std::string format, fallbackReason, word;
        const LevelWords* level = nullptr;  // catalogue entries stay put while their catalogue is loaded
        int actualLevel = 0;
    };
    std::optional<Inputs> made_;
    std::string madeText_;
    Ref<Label> ownLabel_;  // the object's own label without `label`, looked up again once it is gone
};
