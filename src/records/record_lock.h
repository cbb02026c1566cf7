#pragma once

#include <filesystem>
#include <string>

#include "records/file_access.h"

namespace turfdash {

// Keeps every other game out of the record files while this one reads, merges and writes them,
// so that two games ending together both keep their results.
class RecordLock {
public:
    virtual ~RecordLock() = default;
    // Waits for any other game to finish saving: "" once this game holds the lock and the files
    // stand as the last game left them, else why the records cannot be saved now.
    virtual std::string acquire() = 0;
    // Lets the other games in again, once the files written are kept for good (where that is a
    // step of its own, as in a browser's storage): "" when they are, else why they are not.
    virtual std::string release() = 0;
};

// How long a game waits for another one to finish saving before it gives up.
inline constexpr double RECORD_LOCK_PATIENCE_SECONDS = 10;

// The lock on the folder the record files stand in, taken on the folder itself opened for
// reading: it needs no file of its own, so it works in a folder the player may not write.
class FolderLock : public RecordLock {
public:
    explicit FolderLock(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::string acquire() override;
    std::string release() override;

private:
    std::filesystem::path folder_;
    FileHandle held_{-1};
};

}  // namespace turfdash
