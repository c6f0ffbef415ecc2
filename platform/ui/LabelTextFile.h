// LabelTextFile - fills the Label on its object with the text of a content file when it is made, so
// that a long text (the about page's licences) is kept in a plain file of its own.
#pragma once

#include "platform/content/AssetRef.h"
#include "platform/content/TextFile.h"
#include "platform/core/Component.h"

class LabelTextFile : public Component {
public:
    AssetRef<TextFile> file;  // the text, a content file such as "about/licences.txt"

    void Fields(FieldVisitor& v) override;
    // Refuses an object without a Label: the text would show nowhere.
    void OnSettingsLoaded(const ComponentRegistry&) override;
    void OnCreate() override;
};
