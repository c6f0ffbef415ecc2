// LabelTextFile - a label's text from a content file.
#include "platform/ui/LabelTextFile.h"

#include "platform/content/SettingError.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Label.h"

// Puts the text of a content file into the Label on the same object when the component is created.
// The settings check throws if the file or the Label is missing, while OnCreate quietly does
// nothing in either case.
void LabelTextFile::Fields(FieldVisitor& v) { v.Field("file", file, {.tooltip = "Content file whose text the label shows"}); }

void LabelTextFile::OnSettingsLoaded(const ComponentRegistry&) {
    if (!file) throw SettingError("file", "names no text file (for example \"about/licences.txt\")");
    if (!Object().GetComponent<Label>()) throw SettingError("file", "the object has no Label to show the text in");
}

void LabelTextFile::OnCreate() {
    if (Label* label = Object().GetComponent<Label>(); label && file) label->SetText(file->text);
}
