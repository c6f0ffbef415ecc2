// LocalStorageArea - the browser's localStorage as a StorageArea. Reading or writing may throw in the
// page (a private window, the quota); both come back here as a refusal.
#pragma once

#include "platform/store/StorageArea.h"

class LocalStorageArea final : public StorageArea {
public:
    ReadResult Read(const std::string& key) override;
    bool Write(const std::string& key, const std::string& text) override;
};
