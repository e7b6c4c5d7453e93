// Every sound of the menus and the four games but the theme.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "art/SoundSets.h"
#include "art/Voices.h"

namespace art::effects {

using engine::synth::Adsr;
using engine::synth::ApplyAdsr;
using engine::synth::ApplyBiquad;
using engine::synth::ApplyDecay;
using engine::synth::Buffer;
using engine::synth::FilterShape;
using engine::synth::kSampleRate;
using engine::synth::MixInto;
using engine::synth::NoteToFrequency;
using engine::synth::Oscillator;
using engine::synth::SampleCount;
using engine::synth::Tone;
using engine::synth::Wave;
using engine::synth::WhiteNoise;
using namespace art::voices;

Buffer ClickPause() {
    // The pitch rises here and falls in ClickResume, so the two clicks can be told apart by ear.
    Buffer out = Ping(0.07, 520.0, 1150.0, 0.018);
    Buffer tick = NoiseBurst(0.01, 11, 0.002);
    // Leaves just the top of the noise, so the tick sharpens the start without muddying the tone.
    engine::synth::HighPass(tick, 3000.0);
    MixInto(out, tick, 0, 0.25f);
    return Finish(out, 0.45f);
}

Buffer ClickResume() {
    // The reverse of ClickPause: nearly the same range swept downwards, with another noise seed
    // for the tick.
    Buffer out = Ping(0.07, 1050.0, 480.0, 0.018);
    Buffer tick = NoiseBurst(0.01, 12, 0.002);
    engine::synth::HighPass(tick, 3000.0);
    MixInto(out, tick, 0, 0.25f);
    return Finish(out, 0.45f);
}

Buffer Quit() {
    const Adsr blip{0.004, 0.04, 0.5, 0.04};
    Buffer out = Chip(79, 0.1, blip);
    // Seven semitones lower and placed just where the first blip ends, so the pair steps down
    // without a gap or an overlap.
    MixInto(out, Chip(72, 0.14, blip), At(0.1));
    return Finish(out, 0.5f);
}

Buffer PlayRestart() {
    const Adsr pluck{0.003, 0.06, 0.4, 0.08};
    Buffer out;
    // A rising C major chord as MIDI notes. They start 0.05 s apart but last 0.16 s, so neighbours
    // overlap; the last one ends at 0.36 s, inside the 0.4 s whoosh.
    const std::array<double, 5> notes{72, 76, 79, 84, 88};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        MixInto(out, Chip(notes[i], 0.16, pluck, 6000.0), At(0.05 * static_cast<double>(i)));
    }
    Buffer whoosh = WhiteNoise(0.4, 21);
    // The band climbs from 700 to 6000 Hz over the noise, which makes the hiss rise along with the
    // notes.
    ApplyBiquad(whoosh, FilterShape::BandPass, 700.0, 6000.0, 1.5);
    ApplyAdsr(whoosh, {0.15, 0.05, 0.8, 0.2});
    MixInto(out, whoosh, 0, 0.35f);
    return Finish(out, 0.65f);
}

Buffer PongHitPaddle() {
    Buffer out = Ping(0.08, 1100.0, 820.0, 0.02);
    // The upper tone has the shorter time constant, 0.008 against 0.02, so it brightens the strike
    // and is gone before the body fades.
    MixInto(out, Ping(0.08, 2300.0, 1900.0, 0.008), 0, 0.3f);
    MixInto(out, NoiseBurst(0.01, 31, 0.002), 0, 0.15f);
    return Finish(out, 0.65f);
}

Buffer PongHitWall() {
    // A lower, softer tone than the paddle's, 320 Hz against 1100, so that the two hits are not
    // confused.
    Buffer out = Tone(Wave::Triangle, 0.11, 320.0, 210.0);
    ApplyDecay(out, 0.028);
    Buffer knock = NoiseBurst(0.02, 41, 0.004);
    // Equal start and end frequencies hold the band still; other sounds pass two different ones
    // for a sweep.
    ApplyBiquad(knock, FilterShape::BandPass, 900.0, 900.0, 1.0);
    MixInto(out, knock, 0, 0.5f);
    // Applied after the mix so that tone and knock are muffled together.
    engine::synth::LowPass(out, 1800.0);
    return Finish(out, 0.65f);
}

Buffer BallShrink() {
    Buffer out = Vibrato(Wave::Square, 0.42, 950.0, 140.0, 18.0, 0.4);
    // Halved before the triangle is added at half level, so the two waves have equal shares.
    engine::synth::Scale(out, 0.5f);
    MixInto(out, Tone(Wave::Triangle, 0.42, 950.0, 140.0), 0, 0.5f);
    // The filter closes while the pitch falls, so the sound darkens as it drops.
    ApplyBiquad(out, FilterShape::LowPass, 4000.0, 900.0, 0.9);
    ApplyAdsr(out, {0.01, 0.1, 0.8, 0.12});
    return Finish(out, 0.5f);
}

Buffer PongExplosion() {
    Buffer out = NoiseBurst(0.8, 51, 0.18);
    ApplyBiquad(out, FilterShape::LowPass, 5000.0, 250.0, 1.1);
    Buffer thump = Ping(0.45, 130.0, 38.0, 0.1);
    // Added after the noise has been filtered, so the sweep down to 250 Hz does not touch the
    // thump.
    MixInto(out, thump, 0, 1.2f);
    // Clipping the finished mix rounds off the peaks where blast and thump add up, and gives them
    // a common grit.
    engine::synth::SoftClip(out, 1.5f);
    return Finish(out, 0.85f);
}

Buffer BallRespawn() {
    Buffer out = Tone(Wave::Triangle, 0.4, 400.0, 1600.0);
    ApplyAdsr(out, {0.08, 0.1, 0.6, 0.2});
    // Lowers the glide beneath the notes, which are mixed in at 0.5.
    engine::synth::Scale(out, 0.35f);
    // Six notes of a C major pentatonic scale, which has no semitones to clash while the bells
    // ring into each other. The last starts at 0.225 s and ends before the 0.4 s glide does.
    const std::array<double, 6> notes{84, 86, 88, 91, 93, 96};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double hz = NoteToFrequency(notes[i]);
        MixInto(out, Ping(0.12, hz, hz, 0.03), At(0.045 * static_cast<double>(i)), 0.5f);
    }
    return Finish(out, 0.55f);
}

// A brassy held chord: detuned saws through a low-pass that opens with the attack.
Buffer Brass(const std::vector<double>& notes, double seconds, const Adsr& adsr) {
    // Starts empty and relies on MixInto to lengthen it, so an empty chord gives an empty buffer.
    // The voices are summed without regard to their number, and the callers set the final level
    // with Finish.
    Buffer out;
    for (double midi : notes) {
        const double hz = NoteToFrequency(midi);
        Buffer voice = Vibrato(Wave::Saw, seconds, hz, hz, 5.5, 0.08);
        // A second saw 0.4 percent sharp, about 7 cents, beats slowly against the first: at 440 Hz
        // a little under twice a second.
        MixInto(voice, Tone(Wave::Saw, seconds, hz * 1.004), 0, 0.7f);
        ApplyBiquad(voice, FilterShape::LowPass, 1200.0, 3200.0, 0.8);
        ApplyAdsr(voice, adsr);
        MixInto(out, voice, 0);
    }
    return out;
}

Buffer End() {
    // A "ta-da": a short dominant chord resolving onto a long tonic chord.
    Buffer out = Brass({55, 59, 62, 67}, 0.22, {0.01, 0.05, 0.8, 0.05});
    MixInto(out, Brass({60, 64, 67, 72}, 1.05, {0.02, 0.2, 0.7, 0.45}), At(0.24));
    Buffer hit = NoiseBurst(0.6, 61, 0.15);
    engine::synth::HighPass(hit, 5000.0);
    // Uses the second chord's offset; if one moves, the other has to follow.
    MixInto(out, hit, At(0.24), 0.25f);
    return Finish(out, 0.75f);
}

// Bell notes one after another, each with its second and third harmonics fading faster.
struct BellNotes {
    // MIDI note numbers, played in this order.
    std::array<double, 2> notes;
    double seconds;                       // each bell
    std::array<double, 3> timeConstants;  // fundamental, second, third harmonic
    std::array<float, 2> overtoneGains;   // second, third harmonic
    double spacing;                       // seconds between notes
};

// Builds each bell from three pings at one, two and three times the note's frequency, then places
// it at its turn. With a spacing shorter than the bell, the first still rings under the second.
Buffer Bells(const BellNotes& b) {
    Buffer out;
    for (std::size_t i = 0; i < b.notes.size(); ++i) {
        const double hz = NoteToFrequency(b.notes[i]);
        Buffer bell = Ping(b.seconds, hz, hz, b.timeConstants[0]);
        MixInto(bell, Ping(b.seconds, hz * 2.0, hz * 2.0, b.timeConstants[1]), 0,
                b.overtoneGains[0]);
        MixInto(bell, Ping(b.seconds, hz * 3.0, hz * 3.0, b.timeConstants[2]), 0,
                b.overtoneGains[1]);
        MixInto(out, bell, At(b.spacing * static_cast<double>(i)));
    }
    return out;
}

Buffer UpdatePoint() {
    // Two bells a fourth apart, the second 0.09 s after the first, so the whole lasts 0.44 s.
    return Finish(Bells({{83, 88}, 0.35, {0.1, 0.05, 0.025}, {0.3f, 0.12f}, 0.09}), 0.55f);
}

Buffer Contact() {
    // Inharmonic partials that die at different rates are what make metal sound like metal.
    constexpr double kBase = 410.0;
    const std::array<double, 5> ratios{1.0, 2.32, 3.76, 5.43, 6.79};
    // Matched to the ratios by index, so both arrays must keep the same length. The highest
    // partial, about 2784 Hz, fades fastest.
    const std::array<double, 5> decays{0.16, 0.11, 0.07, 0.05, 0.03};
    Buffer out;
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        const double hz = kBase * ratios[i];
        // Each partial sinks by half a percent as it rings, and the gains fall as 1, 1/2, 1/3 and
        // so on, which keeps the lowest one in charge.
        MixInto(out, Ping(0.5, hz, hz * 0.995, decays[i]), 0, 1.0f / static_cast<float>(i + 1));
    }
    Buffer strike = NoiseBurst(0.03, 71, 0.006);
    ApplyBiquad(strike, FilterShape::BandPass, 3200.0, 3200.0, 1.2);
    MixInto(out, strike, 0, 0.8f);
    return Finish(out, 0.6f);
}

Buffer GoForward() {
    Buffer out = WhiteNoise(0.25, 81);
    // Nothing but filtered noise, with no pitch: the rising band alone suggests movement.
    ApplyBiquad(out, FilterShape::BandPass, 500.0, 1400.0, 0.8);
    engine::synth::LowPass(out, 3000.0);
    ApplyAdsr(out, {0.05, 0.05, 0.8, 0.14});
    return Finish(out, 0.28f);
}

Buffer SpeedBoost() {
    Buffer out = Tone(Wave::Saw, 0.36, 180.0, 1700.0);
    // Runs a few hertz off the saw, which thickens the glide.
    MixInto(out, Tone(Wave::Square, 0.36, 182.0, 1720.0), 0, 0.4f);
    // Opens tenfold while the pitch climbs, so brightness and pitch rise together.
    ApplyBiquad(out, FilterShape::LowPass, 700.0, 7000.0, 2.0);
    ApplyAdsr(out, {0.01, 0.1, 0.8, 0.12});
    return Finish(out, 0.5f);
}

Buffer Teleport() {
    // A resonant band sweeping against the pitch glide reads as a phaser.
    Buffer out = Tone(Wave::Saw, 0.2, 380.0, 1250.0);
    ApplyBiquad(out, FilterShape::BandPass, 4500.0, 500.0, 4.0);
    Buffer shimmer = Tone(Wave::Sine, 0.2, 1250.0, 2400.0);
    // Joins after the band-pass, which would otherwise take away most of this high tone; the
    // envelope below then shapes both.
    MixInto(out, shimmer, 0, 0.2f);
    ApplyAdsr(out, {0.01, 0.04, 0.8, 0.08});
    return Finish(out, 0.5f);
}

Buffer Win() {
    // Rising triplets then a held high note: livelier than the match end.
    const Adsr stab{0.006, 0.05, 0.7, 0.04};
    Buffer out;
    const std::array<double, 4> run{67, 72, 76, 79};
    for (std::size_t i = 0; i < run.size(); ++i) {
        // Every note is doubled an octave down. The stabs last 0.12 s and start 0.1 s apart, so
        // they run into each other slightly.
        MixInto(out, Brass({run[i], run[i] - 12}, 0.12, stab), At(0.1 * static_cast<double>(i)));
    }
    MixInto(out, Brass({76, 84}, 0.14, stab), At(0.45));
    // Starts 0.03 s after the previous chord has ended, and that short breath sets off the held
    // one.
    MixInto(out, Brass({72, 79, 84}, 0.7, {0.02, 0.15, 0.75, 0.35}), At(0.62));
    return Finish(out, 0.75f);
}

Buffer Fanfare() {
    // Bright trumpet calls over a drum roll: the whole match is won, not one point.
    const Adsr call{0.008, 0.05, 0.75, 0.05};
    Buffer out;
    const std::array<double, 3> calls{72, 72, 72};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // The same note three times with the fifth above it, 0.13 s apart.
        MixInto(out, Brass({calls[i], calls[i] + 7}, 0.1, call), At(0.13 * static_cast<double>(i)));
    }
    // F major, G major, then the long C major at 0.86 s: a full cadence. Each chord starts just
    // after the one before it stops.
    MixInto(out, Brass({77, 81, 84}, 0.22, call), At(0.39));
    MixInto(out, Brass({79, 83, 86}, 0.22, call), At(0.62));
    MixInto(out, Brass({72, 76, 79, 84}, 0.62, {0.02, 0.15, 0.7, 0.3}), At(0.86));
    // Counts back from the last chord, so that the roll leads into it: hit 0 falls at 0.86 s and
    // hit 13 at 0.08 s. More than 15 hits would give a negative start time.
    for (int hit = 0; hit < 14; ++hit) {
        Buffer roll = NoiseBurst(0.06, 90 + static_cast<std::uint32_t>(hit), 0.02);
        engine::synth::LowPass(roll, 2500.0);
        // The gain cycles through 0.18, 0.20 and 0.22, and every stroke has its own seed, so the
        // roll does not sound like one sample repeated.
        MixInto(out, roll, At(0.86 - 0.06 * hit), 0.18f + 0.02f * static_cast<float>(hit % 3));
    }
    Buffer cymbal = NoiseBurst(0.62, 97, 0.2);
    engine::synth::HighPass(cymbal, 6000.0);
    MixInto(out, cymbal, At(0.86), 0.3f);
    return Finish(out, 0.75f);
}

Buffer Explosion() {
    Buffer out = NoiseBurst(1.0, 91, 0.22);
    ApplyBiquad(out, FilterShape::LowPass, 3500.0, 160.0, 1.0);
    Buffer rumble = WhiteNoise(1.0, 92);
    ApplyBiquad(rumble, FilterShape::LowPass, 140.0, 90.0, 1.4);
    // Decays more slowly than the blast, 0.35 against 0.22, so the rumble is what remains at the
    // end.
    ApplyDecay(rumble, 0.35, 0.02);
    // So low a filter leaves little of the white noise, hence the large gain.
    MixInto(out, rumble, 0, 3.0f);
    MixInto(out, Ping(0.6, 90.0, 32.0, 0.15), 0, 0.9f);
    engine::synth::SoftClip(out, 1.8f);
    return Finish(out, 0.85f);
}

Buffer Spawn() {
    Buffer out;
    // Root, fifth and octave. The gain of 1 / ratio makes the higher voices quieter: 1, 0.67 and
    // 0.5.
    const std::array<double, 3> ratios{1.0, 1.5, 2.0};
    for (double ratio : ratios) {
        Buffer voice = Tone(Wave::Sine, 0.55, 500.0 * ratio, 1300.0 * ratio);
        MixInto(voice, Tone(Wave::Sine, 0.55, 507.0 * ratio, 1318.0 * ratio), 0, 0.8f);
        MixInto(out, voice, 0, 1.0f / static_cast<float>(ratio));
    }
    // Fast tremolo turns a glide into a shimmer.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Swings the level between 0.3 and 1.0, 22 times a second. It never reaches zero, so the
        // glide is not chopped into pieces.
        out[i] *= static_cast<float>(0.65 + 0.35 * std::sin(kTwoPi * 22.0 * t));
    }
    ApplyAdsr(out, {0.2, 0.1, 0.8, 0.22});
    return Finish(out, 0.5f);
}

Buffer PickPowerUp() {
    const Adsr blip{0.003, 0.03, 0.6, 0.03};
    Buffer out = Tone(Wave::Square, 0.07, NoteToFrequency(81), NoteToFrequency(84));
    ApplyAdsr(out, blip);
    Buffer second = Tone(Wave::Square, 0.12, NoteToFrequency(88), NoteToFrequency(93));
    ApplyAdsr(second, {0.003, 0.04, 0.6, 0.07});
    // The second chirp begins as the first ends; both slide upwards, the second from a higher
    // note.
    MixInto(out, second, At(0.07));
    engine::synth::LowPass(out, 5000.0);
    return Finish(out, 0.5f);
}

Buffer PowerUpStar() {
    const double hz = NoteToFrequency(91);
    Buffer out = Ping(0.7, hz, hz, 0.16);
    MixInto(out, Ping(0.7, hz * 2.0, hz * 2.0, 0.08), 0, 0.35f);
    // The factor 2.76 is no whole multiple, and such a partial gives the metallic edge of a small
    // bell.
    MixInto(out, Ping(0.7, hz * 2.76, hz * 2.76, 0.05), 0, 0.2f);
    const std::array<double, 3> sparkles{96, 100, 103};
    for (std::size_t i = 0; i < sparkles.size(); ++i) {
        const double sparkle = NoteToFrequency(sparkles[i]);
        // Three short notes at 0.05, 0.10 and 0.15 s climb over the ringing bell.
        MixInto(out, Ping(0.15, sparkle, sparkle, 0.03), At(0.05 + 0.05 * static_cast<double>(i)),
                0.3f);
    }
    return Finish(out, 0.6f);
}

Buffer Shoot() {
    Buffer out = NoiseBurst(0.3, 101, 0.035);
    // Filtered before the thump is added; afterwards it would strip out the 170 to 55 Hz sweep
    // that gives the shot its weight.
    engine::synth::HighPass(out, 700.0);
    MixInto(out, Ping(0.2, 170.0, 55.0, 0.045), 0, 0.9f);
    Buffer crack = NoiseBurst(0.01, 102, 0.002);
    MixInto(out, crack, 0, 0.6f);
    engine::synth::SoftClip(out, 2.0f);
    return Finish(out, 0.85f);
}

Buffer PanneauChange() {
    // A wood block: a short sine with one inharmonic overtone and a filtered knock.
    Buffer out = Ping(0.2, 1050.0, 1000.0, 0.028);
    MixInto(out, Ping(0.2, 2700.0, 2700.0, 0.012), 0, 0.3f);
    Buffer knock = NoiseBurst(0.02, 111, 0.004);
    // The higher resonance of 3 narrows the band, so the knock takes on some pitch.
    ApplyBiquad(knock, FilterShape::BandPass, 2000.0, 2000.0, 3.0);
    MixInto(out, knock, 0, 0.6f);
    return Finish(out, 0.6f);
}

Buffer PanneauFire() {
    Buffer out = Ping(0.45, 160.0, 45.0, 0.1);
    Buffer burst = NoiseBurst(0.3, 121, 0.06);
    ApplyBiquad(burst, FilterShape::BandPass, 2500.0, 900.0, 0.9);
    MixInto(out, burst, 0, 0.7f);
    const Adsr stab{0.004, 0.12, 0.4, 0.2};
    // Root, fifth and octave without a third, so the stab is neither major nor minor. All three
    // start together with the boom.
    MixInto(out, Chip(48, 0.55, stab, 3000.0), 0, 0.45f);
    MixInto(out, Chip(55, 0.55, stab, 3000.0), 0, 0.45f);
    MixInto(out, Chip(60, 0.55, stab, 3000.0), 0, 0.45f);
    engine::synth::SoftClip(out, 1.4f);
    return Finish(out, 0.85f);
}

Buffer PanneauGo() {
    // The same bells as UpdatePoint, but a fifth apart and closer together, 0.06 s against 0.09,
    // which sounds more urgent.
    return Finish(Bells({{84, 91}, 0.34, {0.11, 0.05, 0.03}, {0.35f, 0.15f}, 0.06}), 0.7f);
}

Buffer Touched() {
    Buffer out = Ping(0.22, 140.0, 48.0, 0.05);
    Buffer knock = NoiseBurst(0.05, 131, 0.01);
    engine::synth::LowPass(knock, 1200.0);
    MixInto(out, knock, 0, 0.8f);
    // A saw through a vowel-like band sounds like an "oof" without being a voice.
    Buffer grunt = Tone(Wave::Saw, 0.2, 150.0, 95.0);
    ApplyBiquad(grunt, FilterShape::BandPass, 700.0, 450.0, 2.5);
    ApplyAdsr(grunt, {0.02, 0.05, 0.7, 0.1});
    // Comes 0.03 s after the blow, as a reaction to it, and is raised to make up for what the
    // band-pass removed.
    MixInto(out, grunt, At(0.03), 1.5f);
    return Finish(out, 0.75f);
}

Buffer Death() {
    // The sad trombone: three falling notes, then a long one that wobbles.
    const std::array<double, 4> notes{62, 61, 60, 59};
    Buffer out;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // The last note is singled out for its length, wider and faster vibrato, slower release
        // and a slide down of 4 percent, roughly 0.7 of a semitone.
        const bool last = i + 1 == notes.size();
        const double seconds = last ? 0.55 : 0.24;
        const double hz = NoteToFrequency(notes[i]);
        Buffer voice = Vibrato(Wave::Saw, seconds, hz, last ? hz * 0.96 : hz, last ? 6.0 : 4.0,
                               last ? 0.35 : 0.05);
        // The opening filter is the "wah" of a plunger mute.
        ApplyBiquad(voice, FilterShape::LowPass, 350.0, 1400.0, 2.0);
        ApplyAdsr(voice, {0.03, 0.06, 0.8, last ? 0.25 : 0.06});
        // Starts every 0.26 s, and the short notes last 0.24 s, so each has faded before the next
        // begins.
        MixInto(out, voice, At(0.26 * static_cast<double>(i)));
    }
    return Finish(out, 0.65f);
}

Buffer GoodChoice() {
    const Adsr pluck{0.004, 0.05, 0.6, 0.06};
    Buffer out = Chip(76, 0.1, pluck, 6000.0);
    // A fifth higher and held longer than the first note: a rise, where BadChoice stays on a low
    // buzz.
    MixInto(out, Chip(83, 0.26, {0.004, 0.08, 0.5, 0.15}, 6000.0), At(0.1));
    return Finish(out, 0.55f);
}

Buffer BadChoice() {
    // Two close pitches beat against each other; the low-pass keeps the buzz friendly.
    Buffer out = Tone(Wave::Square, 0.34, 110.0);
    // 116.5 Hz against 110 beats 6.5 times a second.
    MixInto(out, Tone(Wave::Saw, 0.34, 116.5), 0, 0.6f);
    engine::synth::LowPass(out, 700.0);
    engine::synth::LowPass(out, 1400.0);
    ApplyAdsr(out, {0.01, 0.05, 0.8, 0.08});
    return Finish(out, 0.5f);
}

Buffer DisplayScore() {
    Buffer out;
    // Made once and reused for all the strokes; the loop changes just its level and place.
    Buffer snare = NoiseBurst(0.08, 141, 0.02);
    ApplyBiquad(snare, FilterShape::BandPass, 1800.0, 1800.0, 0.8);
    constexpr int kRollHits = 14;
    for (int i = 0; i < kRollHits; ++i) {
        // Grows from 0.25 to about 0.95 on the last stroke, so the roll swells towards the hit
        // without quite arriving.
        const float level = 0.25f + 0.75f * static_cast<float>(i) / kRollHits;
        MixInto(out, snare, At(0.036 * i), level * 0.6f);
    }
    // One step after the last stroke, at 0.504 s. Since it comes from the same count, changing the
    // number of strokes moves the thump, cymbal and ding together.
    const int hit = At(0.036 * kRollHits);
    MixInto(out, Ping(0.4, 140.0, 45.0, 0.09), hit, 1.0f);
    Buffer cymbal = NoiseBurst(0.9, 142, 0.3);
    engine::synth::HighPass(cymbal, 4500.0);
    // A second pass steepens the cut, which keeps the long cymbal thin and out of the way of the
    // thump.
    engine::synth::HighPass(cymbal, 4500.0);
    MixInto(out, cymbal, hit, 0.5f);
    const double hz = NoteToFrequency(88);
    Buffer ding = Ping(0.9, hz, hz, 0.25);
    MixInto(ding, Ping(0.9, hz * 2.76, hz * 2.76, 0.08), 0, 0.2f);
    MixInto(out, ding, hit, 0.45f);
    return Finish(out, 0.8f);
}

}  // namespace art::effects
