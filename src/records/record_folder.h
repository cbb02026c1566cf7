#pragma once

#include <filesystem>
#include <string_view>
#include <utility>

#include "disk/problem.h"

namespace turfdash {

class FolderChange;

// The folder a front end keeps the record files and the saved game in, made by the front end
// and handed down to the game, which never looks for its files anywhere else. It says whether
// this game holds the folder's saved game, and it makes a change of the files last: only one
// game changes the records at a time, and a change is kept for good before it ends (a browser
// stores its files as a step of its own). The terminal's folder and the page's sit with their
// front ends.
class RecordFolder {
public:
    enum class SavedGameHold {
        held,            // this game keeps the folder's saved game
        held_elsewhere,  // another game running in this folder does
        none,            // nobody can tell: this game keeps no saved game
    };

    explicit RecordFolder(std::filesystem::path path) : path_(std::move(path)) {}
    virtual ~RecordFolder() = default;
    RecordFolder(const RecordFolder&) = delete;
    RecordFolder& operator=(const RecordFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(std::string_view name) const { return path_ / name; }

    virtual SavedGameHold saved_game_hold() const = 0;
    // Where the saved game is kept: beside the records, unless the front end keeps it elsewhere;
    // empty when there is nowhere to keep one.
    virtual std::filesystem::path saved_game_file() const;
    // This game is done with the folder's saved game (its end is recorded, and the saved game
    // removed): another game may hold it from now on.
    virtual void let_go_of_saved_game() {}

    // A change of the record files, with every other game kept out of them until it ends.
    FolderChange change_records();
    // A change of the saved game's files.
    FolderChange change_saved_game();

    // Removes one of the folder's files for good.
    virtual Problem remove_file(const std::filesystem::path& file);

protected:
    enum class Part { records, saved_game };
    // Why the change cannot be made now, if it cannot; nothing once it may begin.
    virtual Problem begin_change(Part part) = 0;
    // Why the files changed are not kept for good, if they are not.
    virtual Problem end_change(Part part) = 0;

private:
    friend class FolderChange;
    std::filesystem::path path_;
};

// One change of a folder's files, begun when it is made and ended when it goes.
class FolderChange {
public:
    FolderChange(FolderChange&& other) noexcept
        : folder_(std::exchange(other.folder_, nullptr)),
          part_(other.part_),
          refused_(std::move(other.refused_)) {}
    FolderChange& operator=(FolderChange&&) = delete;
    ~FolderChange() { finish(); }

    // Why the change could not begin: then nothing may be changed, and there is nothing to end.
    const Problem& refused() const { return refused_; }
    // Ends the change: nothing once the files changed are kept for good, else why not.
    Problem finish();

private:
    friend class RecordFolder;
    FolderChange(RecordFolder& folder, RecordFolder::Part part);

    RecordFolder* folder_;
    RecordFolder::Part part_;
    Problem refused_;
};

}  // namespace turfdash
