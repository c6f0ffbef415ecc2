// SavePath - where the save file lives (--save, then WORDRUN_SAVE, then the user's data folder), and
// the folder for what the game can make again (the user's cache folder).
#pragma once

#include <functional>
#include <optional>
#include <string>

// Looks up an environment variable; nullopt when it is not set.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// `--save FILE` wins, then $WORDRUN_SAVE, then $XDG_DATA_HOME/wordrun/save.db, then
// $HOME/.local/share/wordrun/save.db (the home folder comes from the user database when HOME is unset).
// An empty value counts as unset, and so does a relative XDG_DATA_HOME, as the XDG base directory
// rules ask. With no home folder at all the answer is "wordrun-save.db" in the current folder.
std::string ResolveSavePath(const std::optional<std::string>& cliSave);
// The same, reading variables through `env` (tests pass their own table).
std::string ResolveSavePath(const std::optional<std::string>& cliSave, const EnvLookup& env);

// Where the game keeps what it can make again (compiled shader programs): $XDG_CACHE_HOME/wordrun, then
// $HOME/.cache/wordrun (the home folder from the user database when HOME is unset); empty, for "keep
// nothing", without a home folder. Empty and relative values count as unset, as for the save.
std::string ResolveCacheFolder();
std::string ResolveCacheFolder(const EnvLookup& env);
