#pragma once
#include <string>

namespace bx {

// The folder where this program keeps the player's files: $XDG_DATA_HOME/brelvano,
// else ~/.local/share/brelvano. Made on first use and kept owner-only (0700); "" when it
// cannot be made.
std::string user_data_dir();

// The full name of a file in the user-data folder ("" when there is no folder).
std::string user_data_path(const std::string& file_name);

// Makes a folder and its parents; true when it exists afterwards.
bool make_dirs(const std::string& dir);

// Writes data to path through a temporary file in the same folder and a rename, so a
// reader sees the old file or the new one, never a half-written one, even after a power
// cut: the data and then the folder are synced. The temporary is always the same name
// (atomic_temp_path), so a save cut short leaves at most that one file, which the next save
// reuses. `mode` is the permission of the new file (0600 for owner-only).
bool write_file_atomic(const std::string& path, const std::string& data, unsigned mode = 0644);
std::string atomic_temp_path(const std::string& path);

// The whole file, or false when it cannot be read.
bool read_file(const std::string& path, std::string* out);

}  // namespace bx
