// Writes every sound of the game as a 16-bit mono WAV file, to listen to or inspect with sox.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art/Sounds.h"
#include "engine/sound/Synth.h"

namespace {

// WAV numbers are stored low byte first: 0x1234 in two bytes becomes 34 12. `bytes` can be at most
// 4, the size of `value`.
void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    constexpr std::uint32_t kBytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    const auto rate = static_cast<std::uint32_t>(engine::synth::kSampleRate);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header, plus the samples.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);
    // Format 1 is integer PCM; one channel.
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, rate, 4);
    // Bytes per second, then bytes per sample frame; with a single channel a frame is just one
    // sample.
    PutLittleEndian(out, rate * kBytesPerSample, 4);
    PutLittleEndian(out, kBytesPerSample, 2);
    PutLittleEndian(out, 16, 2);
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (float sample : samples) {
        // Clamping comes first because a value past the 16-bit range would wrap into a loud click.
        // Full scale is 32767 both ways, so -1 becomes -32767 and 0.5 becomes 16384.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        PutLittleEndian(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)), 2);
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: %s <output folder>\n";
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::printf(usage, argv[0]);
        return 0;
    }
    // A flag is never a folder name: "--rate" would otherwise become a folder called "--rate".
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, usage, argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // The error is not examined here: if the folder is missing afterwards, the first WriteWav
    // can't open its file and ends the run with status 1.
    std::filesystem::create_directories(folder, error);
    for (const std::string& name : art::SoundNames()) {
        const std::vector<float> samples = art::MakeSound(name);
        const std::filesystem::path path = folder / (name + ".wav");
        if (!WriteWav(path, samples)) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            return 1;
        }
        // The peak is taken from the samples as made, before WriteWav clamps them.
        std::printf("%-14s %6.3f s  peak %.3f\n", name.c_str(),
                    static_cast<double>(samples.size()) / engine::synth::kSampleRate,
                    static_cast<double>(engine::synth::Peak(samples)));
    }
    return 0;
}
