/*
 * Gathers the clips of a folder in two steps. Read collects the definitions and the decoded WAV
 * files and settles the names. The samples then come either all at once from Render, which spreads
 * the synthesis over the clips and moves the results into a ClipLibrary, or one by one from
 * RenderClip, which leaves the folder as it was. A ClipLibrary maps each name to a shared clip and
 * refuses a second clip of the same name.
 */
#include "platform/audio/clip_library.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <variant>

#include "platform/audio/clip_cache.hpp"
#include "platform/audio/synth_parse.hpp"
#include "platform/audio/wav_file.hpp"
#include "platform/system/file_access.hpp"
#include "platform/system/spread_work.hpp"

namespace qw {

namespace {

std::string ReadText(const std::filesystem::path& file) {
    FileRead read = ReadRegularFile(file);
    if (!read.ok()) throw std::runtime_error(file.string() + ": " + read.error);
    // A member of a local is not moved by itself; without std::move the whole text would be
    // copied.
    return std::move(read.bytes);
}

}  // namespace

ClipFolder ClipFolder::Read(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        throw std::runtime_error(folder.string() + ": not a folder of audio clips");
    // Sorted, so that which file reports a duplicate name does not depend on the file system.
    std::vector<std::filesystem::path> files;
    // Whatever bears a clip's extension is read, so that a pipe or a folder there is named, not skipped.
    // A link to nothing (an editor's lock file) is no clip.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        std::error_code there;
        if ((ext == ".wav" || ext == ".json") && entry.exists(there)) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());

    ClipFolder read;
    std::map<std::string, std::string, std::less<>> origins;
    // With land.wav and an sfx.json that also defines land, land.wav sorts first, so the error
    // names sfx.json and points back to land.wav. Callers copy the name beforehand, since they
    // move its owner into the item.
    auto add = [&](Pending item, const std::string& name) {
        if (const auto found = origins.find(name); found != origins.end())
            throw std::runtime_error(item.origin + ": clip '" + name +
                                     "': field 'name': already defined in " + found->second);
        origins.emplace(name, item.origin);
        read.pending_.push_back(std::move(item));
    };
    for (const auto& file : files) {
        const std::string ext = file.extension().string();
        if (ext == ".wav") {
            AudioClip clip = ReadWav(file);
            const std::string name = clip.name;
            // An item without a definition counts as ready: Render skips it and RenderClip copies
            // its clip.
            add({file.string(), std::nullopt, std::move(clip)}, name);
        } else if (ext == ".json") {
            for (ClipDefinition& definition : ParseClipDefinitions(ReadText(file), file.string())) {
                const std::string name = definition.name;
                add({file.string(), std::move(definition), {}}, name);
            }
        }
    }
    // The map iterates in name order, which is what makes names_ sorted.
    for (const auto& [name, origin] : origins) read.names_.push_back(name);
    return read;
}

// Synthesis is the whole cost of loading, and every clip is independent of the others.
ClipLibrary ClipFolder::Render(const ClipCache* cache) && {
    // Each call touches only its own item, so the items need no lock, and names are unique, so no
    // two calls store a clip under the same name. All calls must be done before the loop below
    // moves the clips out.
    SpreadWork(pending_.size(), [&](std::size_t i) {
        Pending& item = pending_[i];
        if (!item.definition) return;
        if (cache) {
            if (auto stored = cache->Load(*item.definition)) {
                item.clip = std::move(*stored);
                return;
            }
        }
        item.clip = Synthesize(*item.definition);
        if (cache) cache->Store(*item.definition, item.clip);
    });
    ClipLibrary library;
    for (Pending& item : pending_) library.Add(std::move(item.clip), item.origin);
    pending_.clear();
    return library;
}

// Uses no cache and leaves the item in place, so the same name can be asked for again; a clip from
// a WAV file is handed out as a copy.
AudioClip ClipFolder::RenderClip(std::string_view name) const {
    for (const Pending& item : pending_) {
        if (item.definition && item.definition->name == name) return Synthesize(*item.definition);
        if (!item.definition && item.clip.name == name) return item.clip;
    }
    throw std::out_of_range("no audio clip named '" + std::string(name) + "'");
}

// False for a WAV file however long it plays, since it needs no synthesis, and for an unknown
// name.
bool ClipFolder::IsTune(std::string_view name) const {
    return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& item) {
        return item.definition && item.definition->name == name &&
               std::holds_alternative<MusicDef>(item.definition->def);
    });
}

ClipLibrary ClipLibrary::LoadFolder(const std::filesystem::path& folder, const ClipCache* cache) {
    return ClipFolder::Read(folder).Render(cache);
}

// Any extension but .wav is parsed as definitions. A duplicate name throws midway and leaves the
// clips added before it in the library.
void ClipLibrary::LoadFile(const std::filesystem::path& file) {
    if (file.extension() == ".wav") {
        Add(ReadWav(file), file.string());
        return;
    }
    for (const ClipDefinition& definition : ParseClipDefinitions(ReadText(file), file.string()))
        Add(Synthesize(definition), file.string());
}

void ClipLibrary::Add(AudioClip clip, const std::string& origin) {
    if (const auto found = clips_.find(clip.name); found != clips_.end())
        throw std::runtime_error(origin + ": clip '" + clip.name + "': field 'name': already defined in " +
                                 found->second.origin);
    // Copied first, because the clip is moved from in the call below and the order in which
    // arguments are evaluated is not fixed.
    std::string name = clip.name;
    clips_.emplace(std::move(name), Entry{std::make_shared<AudioClip>(std::move(clip)), origin});
}

void ClipLibrary::ReleaseSamples() {
    for (auto& [name, entry] : clips_) {
        AudioClip& clip = *entry.clip;
        // Without this test a second call would lose the kept length: 22,050 samples set
        // uploadedFrames to 22,050, and the next call would set it to 0.
        if (clip.samples.empty()) continue;
        clip.uploadedFrames = clip.samples.size();
        // Clearing would keep the memory; the swap hands it to a temporary that frees it. The clip
        // is shared, so whoever holds a reference from Find sees its samples go too.
        std::vector<float>().swap(clip.samples);
    }
}

ClipRef ClipLibrary::Find(std::string_view name) const {
    const auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : found->second.clip;
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& [name, entry] : clips_) names.push_back(name);
    return names;
}

// Needs the samples themselves, so it has to run before ReleaseSamples empties them.
void RenderClipToWav(const ClipLibrary& library, std::string_view name, const std::filesystem::path& out) {
    const ClipRef clip = library.Find(name);
    if (!clip) throw std::runtime_error("no audio clip named '" + std::string(name) + "'");
    WriteWav(out, clip->samples, clip->sampleRate);
}

}  // namespace qw
