#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace bx {

// Linked programs kept on disk between runs, where the driver hands them out
// (GL_NUM_PROGRAM_BINARY_FORMATS > 0; never in a browser). Each program's file is named by a
// hash of the driver (vendor, renderer and version strings) and of both stages' full text; it
// holds the binary's format, length and checksum beside the driver strings. A file that does
// not match, does not read whole, or that the driver refuses is passed over: the caller
// compiles, and the file is written again. Files are written under a name of their own and
// renamed into place, so several programs of the client can share the folder.
namespace program_binaries {

// The folder: "programs" in the client's data folder unless set (nullopt: back to that);
// "" turns the cache off.
void set_folder(std::optional<std::string> folder);
std::string folder();

// Whether the current context can save and load binaries.
bool available();

// A program linked from the stored binary of these stages; 0 when there is none usable.
unsigned load(std::string_view vertex, std::string_view fragment);
// Keeps the binary of `program`, linked from these stages with retrieval asked before linking,
// and returns it relinked from that binary (see relink); 0 where the driver hands none out.
unsigned store(unsigned program, std::string_view vertex, std::string_view fragment);
// The same program linked anew from its binary, in memory; 0 where the driver hands none out or
// refuses it. A program linked from source holds the compiler's working state in the driver
// (about as much again as the program); the one loaded from its binary does not.
unsigned relink(unsigned program);

}  // namespace program_binaries
}  // namespace bx
