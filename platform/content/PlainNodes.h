// PlainNodes - object descriptions read straight from a plain text, with no JSON tree made for the
// descriptions themselves (only their components' settings stay JSON). A text it is unsure of (anything
// ParseTemplateNode would refuse, anything PlainJson leaves to the careful reader, a key written twice)
// makes it return false: the caller then reads the text the careful way, which also words the error.
#pragma once

#include <string_view>
#include <vector>

#include "platform/content/TemplateNode.h"

// A scene file, {"objects": [...]}: its root descriptions, as ParseTemplateNode makes them.
bool ReadPlainScene(std::string_view text, std::vector<TemplateNode>& roots);
// A template file, one object description.
bool ReadPlainTemplate(std::string_view text, TemplateNode& root);
