#pragma once

#include "engine/resources/ContentError.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip;
class ResourceStore;

// Reads a RIFF/WAVE file: PCM 8, 16 or 24 bit, or IEEE float 32 bit; mono or stereo. 16-bit
// files stay 16-bit, the others become float clips. The clip is named after the file's stem.
// A file that cannot be read or is not such a file gives its fault: the file, the place in it
// (the header, or a chunk and its byte offset) and the problem.
ContentResult<std::shared_ptr<AudioClip>> ReadWavFile(const std::filesystem::path& path);
// ReadWavFile, with an error line naming the file, the place and the problem on failure, and null.
std::shared_ptr<AudioClip> LoadWavFile(const std::filesystem::path& path);

// The same for a file's `size` bytes already in memory: the clip is named `name`, and error
// lines name `source`. A chunk before the samples that runs past the end is refused; a data
// chunk cut short keeps its whole frames.
std::shared_ptr<AudioClip> ReadWav(const unsigned char* bytes, std::size_t size, const std::string& name,
                                   const std::string& source);

// Writes the clip as 16-bit PCM or 32-bit float (its own format). False, with an error line,
// when the file cannot be written.
bool SaveWavFile(const std::filesystem::path& path, const AudioClip& clip);

// Lets the store load ".wav" files under its asset root as AudioClip assets. The audio system
// does this when it is made; call it only for a store used without one.
void RegisterAudioFileLoaders(ResourceStore& store);

} // namespace engine
