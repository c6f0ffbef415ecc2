// ResultCaption - the level, word and reason lines of the panels.
#include "word/ResultCaption.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Label.h"
#include "word/LevelWords.h"
#include "word/RopeLinker.h"
#include "word/WordManager.h"
#include "word/WordText.h"

namespace {

// Fills a text pattern from the current level and the resolved word and keeps a label showing the
// result. Each update finds the label, compares the pattern's inputs with those of the last text,
// and calls Text() only when one differs. The finished string is kept between frames, so an
// unchanged frame costs comparisons and no formatting.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // expanded again. `from` must not be empty: an empty string is found at every position and the
    // loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

void ResultCaption::Fields(FieldVisitor& v) {
    v.Field("label", label, {.tooltip = "The label written (the object's own when unset)"});
    v.Field("format", format, {.tooltip = "Text with {level}, {word} and {reason} in it"});
    v.Field("fallbackReason", fallbackReason, {.tooltip = "{reason} of a word the catalogue gives no reason for"});
}

std::string ResultCaption::Text() const {
    const WordManager* manager = WordManager::Instance.In(GetWorld()).Get();
    const RopeLinker* linker = RopeLinker::Instance.In(GetWorld()).Get();
    // Reasons are looked up by the lowercase word, so a catalogue key with a capital letter would
    // not be found.
    const std::string word = linker ? ToLowerAscii(linker->ResolvedWord()) : std::string();
    std::string reason = fallbackReason;
    if (const LevelWords* level = manager ? manager->CurrentLevel() : nullptr)
        if (auto it = level->reasons.find(word); it != level->reasons.end()) reason = it->second;
    std::string text = format;
    ReplaceAll(text, "{level}", std::to_string(manager ? manager->ActualLevel() : 0));
    ReplaceAll(text, "{word}", ToUpperAscii(word));
    // Filled in last, so a "{word}" or "{level}" inside a reason stays as written.
    ReplaceAll(text, "{reason}", reason);
    return text;
}

void ResultCaption::OnUpdate() {
    Label* target = label.Get();
    // Also reached when `label` was set but its target is gone; the object's own label then takes
    // over.
    if (!target) target = ownLabel_.Get();
    if (!target) {
        target = Object().GetComponent<Label>();
        if (!target) return;
        ownLabel_ = target->RefTo<Label>();
    }
    const WordManager* manager = WordManager::Instance.In(GetWorld()).Get();
    const RopeLinker* linker = RopeLinker::Instance.In(GetWorld()).Get();
    const LevelWords* level = manager ? manager->CurrentLevel() : nullptr;
    const int actualLevel = manager ? manager->ActualLevel() : 0;
    const std::string noWord;
    // A reference, to spare a string copy each frame; noWord is a named local because it has to
    // live as long as this reference.
    const std::string& word = linker ? linker->ResolvedWord() : noWord;
    // The level badge is shown all the time: most frames its text is the last one.
    if (!made_ || made_->level != level || made_->actualLevel != actualLevel || made_->word != word ||
        made_->format != format || made_->fallbackReason != fallbackReason) {
        made_ = Inputs{format, fallbackReason, word, level, actualLevel};
        madeText_ = Text();
    }
    // Compared with the label itself and not only with the inputs, so a label that was switched or
    // written by other code gets the text back.
    if (target->Text() != madeText_) target->SetText(madeText_);
}
