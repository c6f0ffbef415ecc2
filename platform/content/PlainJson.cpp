// PlainJson - one pass over the text, values built in place; every doubt returns false.
#include "platform/content/PlainJson.h"

#include "platform/content/PlainJsonReader.h"

bool ReadPlainJson(std::string_view text, nlohmann::json& out) { return PlainJsonReader(text).Read(out); }
