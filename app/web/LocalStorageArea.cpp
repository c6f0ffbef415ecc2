// LocalStorageArea - getItem and setItem, each inside a try, through small page functions.
#include "app/web/LocalStorageArea.h"

#include <cstdlib>

#include <emscripten.h>

namespace {
// 0: absent; 1: found (its text in *out, from malloc); -1: the storage cannot be used.
EM_JS(int, wordrun_storage_read, (const char* key, char** out), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null) return 0;
        const size = lengthBytesUTF8(text) + 1;
        const buffer = _malloc(size);
        stringToUTF8(text, buffer, size);
        HEAP32[out >> 2] = buffer;
        return 1;
    } catch (e) {
        return -1;
    }
});

EM_JS(int, wordrun_storage_write, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});
}  // namespace

StorageArea::ReadResult LocalStorageArea::Read(const std::string& key) {
    char* text = nullptr;
    const int found = wordrun_storage_read(key.c_str(), &text);
    if (found < 0) return {.refused = true};
    if (found == 0) return {};
    ReadResult result{.refused = false, .text = std::string(text)};
    std::free(text);
    return result;
}

bool LocalStorageArea::Write(const std::string& key, const std::string& text) {
    return wordrun_storage_write(key.c_str(), text.c_str()) == 1;
}
