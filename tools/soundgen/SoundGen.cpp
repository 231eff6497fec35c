// Writes the game's sounds into a folder: short effects as 16-bit mono WAV and the music loop as
// mono Ogg Vorbis. Everything is synthesised here from a fixed seed, so a rerun gives the same files.
//
//   soundgen <output folder>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
constexpr int kEffectRate = 22050;
// Half of this, 8000 Hz, is the highest pitch the loop can hold; partials above it would fold back
// as false tones.
constexpr int kMusicRate = 16000;

using Samples = std::vector<float>;

// A small deterministic noise source (no dependence on the platform's rand).
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    float Next() {
        // Unsigned arithmetic wraps at 2^32 by definition, so the sequence is the same on every
        // platform.
        state_ = state_ * 1664525u + 1013904223u;
        // Drops the low 8 bits, which repeat soonest in such a generator. The 24 left fit a float
        // exactly and map onto -1 up to just under 1.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

  private:
    uint32_t state_;
};

Samples Silence(double seconds, int rate) {
    // The length is cut to whole samples: 0.09 s at 22050 Hz is 1984.5, so 1984.
    return Samples(static_cast<size_t>(seconds * rate), 0.0f);
}

// Adds `source` into `target` from sample `at`, wrapping past the end when `wrap` is set (loops).
void Mix(Samples& target, const Samples& source, size_t at, float gain, bool wrap = false) {
    for (size_t i = 0; i < source.size(); ++i) {
        size_t j = at + i;
        if (j >= target.size()) {
            if (!wrap) break;
            // The modulo also brings a start beyond the end back into range. With `wrap` set the
            // target must not be empty, as this would divide by zero.
            j %= target.size();
        }
        target[j] += source[i] * gain;
    }
}

void Normalise(Samples& s, float peak) {
    float m = 0;
    for (float v : s)
        m = std::max(m, std::fabs(v));
    // Silence stays as it is; scaling it would divide by zero.
    if (m <= 0) return;
    for (float& v : s)
        v *= peak / m;
}

// Short linear fades so that no sound starts or ends with a click.
void Fade(Samples& s, int rate, double in = 0.002, double out = 0.01) {
    // Capped at the sound's length so that short sounds are not overrun. At 22050 Hz the defaults
    // give 44 samples in and 220 out, and a ramp of zero samples skips its loop and the division
    // in it.
    const size_t nin = std::min(s.size(), static_cast<size_t>(in * rate));
    const size_t nout = std::min(s.size(), static_cast<size_t>(out * rate));
    for (size_t i = 0; i < nin; ++i)
        s[i] *= static_cast<float>(i) / static_cast<float>(nin);
    for (size_t i = 0; i < nout; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(nout);
}

// A sine whose frequency glides exponentially from f0 to f1, with an exponential decay.
Samples Glide(double seconds, int rate, double f0, double f1, double decay) {
    Samples s = Silence(seconds, rate);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Equal times give equal pitch ratios: from 950 to 420 Hz the halfway point is about 632
        // Hz, not 685. Both frequencies must be above zero.
        const double f = f0 * std::pow(f1 / f0, t / seconds);
        // The phase is summed step by step. Computing sin(f * t) with a changing f would bend the
        // pitch away from the intended glide.
        phase += kTau * f / rate;
        s[i] = static_cast<float>(std::sin(phase) * std::exp(-t * decay));
    }
    return s;
}

// A bell-like tone: a few inharmonic partials, each fading at its own speed.
Samples Bell(double seconds, int rate, double f, double decay) {
    // Each row is frequency ratio, level and decay factor, so higher partials are weaker and die
    // sooner. The top one must stay below half the rate: the melody's highest note, 880 Hz, puts
    // it at 7858 Hz, under the loop's 8000.
    const double partials[][3] = {{1.0, 1.0, 1.0}, {2.76, 0.45, 1.8}, {5.4, 0.2, 3.0}, {8.93, 0.08, 4.5}};
    Samples s = Silence(seconds, rate);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = 0;
        for (const auto& p : partials)
            v += p[1] * std::sin(kTau * f * p[0] * t) * std::exp(-t * decay * p[2]);
        s[i] = static_cast<float>(v);
    }
    return s;
}

// A soft brass-like note: harmonics that grow brighter after the attack, with a little vibrato.
Samples Brass(double seconds, int rate, double f) {
    Samples s = Silence(seconds, rate);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double attack = std::min(1.0, t / 0.04);
        // The release covers the last 0.12 s. In a 0.14 s note it starts before the 0.04 s attack
        // is over, so that note peaks at about 0.83 of full level.
        const double release = std::min(1.0, (seconds - t) / 0.12);
        // Harmonic h is weighted by bright^h / h. At the start 0.35^8 all but removes the eighth;
        // from 0.08 s on only the 1/h slope is left.
        const double bright = 0.35 + 0.65 * std::min(1.0, t / 0.08);
        // The vibrato bends the phase step by 0.4% either way, 5.5 times a second, and every
        // harmonic follows because all use the same phase.
        phase += kTau * f * (1.0 + 0.004 * std::sin(kTau * 5.5 * t)) / rate;
        double v = 0;
        for (int h = 1; h <= 8; ++h)
            v += std::sin(phase * h) * std::pow(bright, h) / h;
        s[i] = static_cast<float>(v * attack * std::max(0.0, release));
    }
    return s;
}

// Noise through a resonant band-pass whose centre follows `centre(t)`.
Samples BandNoise(double seconds, int rate, uint32_t seed, const std::function<double(double)>& centre,
                  const std::function<double(double)>& envelope, double q) {
    Noise noise(seed);
    Samples s = Silence(seconds, rate);
    double low = 0, band = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The cap at a sixth of the rate holds f at 1 or below, which keeps the filter stable. It
        // works silently: a centre of 5200 Hz at a rate of 16000 runs at about 2667 Hz.
        const double f = 2.0 * std::sin(std::numbers::pi * std::min(centre(t), rate / 6.0) / rate);
        // State-variable filter.
        low += f * band;
        // Uses the `low` just updated and the `band` of the previous sample; that order is part of
        // the filter. A larger q damps less and rings more.
        const double high = noise.Next() - low - band / q;
        band += f * high;
        s[i] = static_cast<float>(band * envelope(t));
    }
    return s;
}

// A plucked string (Karplus-Strong): a burst of noise circulating through a damped delay line.
Samples Pluck(double seconds, int rate, double f, uint32_t seed, double damping) {
    Noise noise(seed);
    // The line's length sets the pitch and is cut to whole samples: 22050 / 196 is 112.5, so 112,
    // which sounds slightly sharp. f must not exceed the rate, or the line would be empty.
    const size_t period = static_cast<size_t>(rate / f);
    std::vector<float> line(period);
    for (float& v : line)
        v = noise.Next();
    Samples s = Silence(seconds, rate);
    size_t k = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const size_t next = (k + 1) % period;
        const float out = line[k];
        // Averaging neighbours dulls the high tones first, as on a real string, and `damping`
        // takes a little from everything on each trip. At 0.996 and about 196 trips a second, that
        // factor alone leaves about 0.46 after one second.
        line[k] = static_cast<float>(damping * 0.5 * (line[k] + line[next]));
        s[i] = out;
        k = next;
    }
    return s;
}

double Note(int midi) {
    // Equal temperament around A4, note 69, at 440 Hz. Twelve steps double the pitch, so 81 is 880
    // Hz and 57 is 220 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// --- the effects --------------------------------------------------------------------------------

Samples Tap() {
    // With a decay of 45 the tone is down to about 2% after 0.09 s, so the closing fade has little
    // left to cut.
    Samples s = Glide(0.09, kEffectRate, 950, 420, 45);
    Normalise(s, 0.55f);
    Fade(s, kEffectRate);
    return s;
}

Samples Pickup() {
    Samples s = Silence(0.18, kEffectRate);
    Mix(s, Glide(0.08, kEffectRate, 700, 1050, 35), 0, 1.0f);
    // The second chirp takes over at the 1050 Hz where the first ends and starts 0.01 s before it
    // stops, so no gap is heard. It is over by 0.17 s, inside the buffer.
    Mix(s, Glide(0.1, kEffectRate, 1050, 1600, 30), static_cast<size_t>(0.07 * kEffectRate), 0.9f);
    Normalise(s, 0.55f);
    Fade(s, kEffectRate);
    return s;
}

Samples Send() {
    const double len = 0.45;
    // The centre sweeps from 350 to 2550 Hz. The squared sine starts and ends at zero and peaks in
    // the middle, at 0.225 s, so the whoosh swells and passes.
    Samples s = BandNoise(
        len, kEffectRate, 7, [&](double t) { return 350 + 2200 * t / len; },
        [&](double t) { return std::sin(std::numbers::pi * t / len) * std::sin(std::numbers::pi * t / len); },
        2.5);
    Normalise(s, 0.5f);
    Fade(s, kEffectRate);
    return s;
}

Samples Build() {
    Samples s = Glide(0.35, kEffectRate, 120, 45, 11);
    // A short burst of low noise over the falling thump. It has decayed to under 1% when its 0.2 s
    // end, so it needs no fade of its own.
    Samples dust = BandNoise(
        0.2, kEffectRate, 11, [](double) { return 260.0; }, [](double t) { return std::exp(-t * 25); }, 1.0);
    Mix(s, dust, 0, 0.6f);
    Normalise(s, 0.7f);
    Fade(s, kEffectRate, 0.001, 0.05);
    return s;
}

Samples Sword() {
    Samples s = Silence(0.14, kEffectRate);
    // The ratios are not whole numbers, which makes the tone metallic rather than a musical note.
    // Decay speeds run 30, 42, 54, 66 and levels 1, 1/2, 1/3, 1/4, so the highest partials vanish
    // first.
    const double partials[] = {2310, 3170, 4720, 6150};
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kEffectRate;
        double v = 0;
        for (size_t p = 0; p < 4; ++p)
            v += std::sin(kTau * partials[p] * t) * std::exp(-t * (30 + 12 * p)) / (1 + p);
        s[i] = static_cast<float>(v);
    }
    Samples click = BandNoise(
        0.015, kEffectRate, 3, [](double) { return 5000.0; }, [](double t) { return std::exp(-t * 300); },
        0.8);
    // Mixed in before Normalise, so the balance of click and ring stays fixed whatever the final
    // peak.
    Mix(s, click, 0, 0.8f);
    Normalise(s, 0.35f);
    Fade(s, kEffectRate, 0.0005, 0.02);
    return s;
}

Samples Arrow() {
    Samples s = Pluck(0.4, kEffectRate, 196, 5, 0.996);
    // The string alone would still be ringing at 0.4 s; this extra decay brings it down to about
    // 6% there.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= static_cast<float>(std::exp(-static_cast<double>(i) / kEffectRate * 7));
    Normalise(s, 0.45f);
    Fade(s, kEffectRate, 0.001, 0.05);
    return s;
}

Samples Stage() {
    // The last bell starts at 0.33 s and lasts 0.6 s, so it fits; Mix without `wrap` would cut off
    // whatever ran past the end.
    Samples s = Silence(1.0, kEffectRate);
    const int notes[] = {72, 76, 79, 84};  // C E G C, rising
    for (int i = 0; i < 4; ++i)
        Mix(s, Bell(0.6, kEffectRate, Note(notes[i]), 5), static_cast<size_t>(i * 0.11 * kEffectRate), 1.0f);
    Normalise(s, 0.5f);
    Fade(s, kEffectRate, 0.001, 0.08);
    return s;
}

Samples Level() {
    Samples s = Silence(1.7, kEffectRate);
    struct N {
        double at, len;
        int midi;
    };
    // Three short notes lead into a chord of three held ones that start together at 0.45 s. They
    // end at 1.65 s, so a longer chord needs a longer buffer as well.
    const N notes[] = {{0.0, 0.14, 67}, {0.15, 0.14, 72}, {0.3, 0.14, 76},
                       {0.45, 1.2, 79}, {0.45, 1.2, 76},  {0.45, 1.2, 72}};
    for (const N& n : notes)
        Mix(s, Brass(n.len, kEffectRate, Note(n.midi)), static_cast<size_t>(n.at * kEffectRate), 1.0f);
    Normalise(s, 0.55f);
    Fade(s, kEffectRate, 0.001, 0.1);
    return s;
}

// --- the music loop -----------------------------------------------------------------------------

Samples Music() {
    const double bpm = 100;
    const double beat = 60.0 / bpm;
    const int bars = 16;
    // A whole number of bars, so the beat carries on evenly when playback jumps back to the start.
    const double len = bars * 4 * beat;  // 38.4 s
    Samples s = Silence(len, kMusicRate);
    // Converts beats from the start of the loop to a sample index; one beat is 0.6 s, or 9600
    // samples.
    auto at = [&](double beats) { return static_cast<size_t>(beats * beat * kMusicRate); };

    const Samples kick = [] {
        Samples k = Glide(0.25, kMusicRate, 110, 48, 16);
        Fade(k, kMusicRate, 0.001, 0.05);
        return k;
    }();
    const Samples shaker = BandNoise(
        0.06, kMusicRate, 21, [](double) { return 5200.0; }, [](double t) { return std::exp(-t * 70); }, 1.2);
    const Samples wood = [] {
        Samples w = Glide(0.05, kMusicRate, 900, 700, 90);
        Fade(w, kMusicRate, 0.0005, 0.01);
        return w;
    }();

    // Percussion: a soft kick on 1 and the "and" of 3, shaker on off-beats, a wood block now and then.
    for (int b = 0; b < bars; ++b) {
        const double bar = b * 4.0;
        Mix(s, kick, at(bar), 0.8f, true);
        Mix(s, kick, at(bar + 2.5), 0.55f, true);
        // Eight shakes a bar, each a quarter beat after a half-beat step, with every second one
        // louder.
        for (int e = 0; e < 8; ++e)
            Mix(s, shaker, at(bar + e * 0.5 + 0.25), e % 2 ? 0.22f : 0.14f, true);
        if (b % 2 == 1) Mix(s, wood, at(bar + 3.5), 0.35f, true);
    }

    // Harmony: a four-bar progression (Am F C G) played four times; bass on the roots, a mallet melody
    // picked from the chord's pentatonic notes by a fixed pattern.
    const int roots[] = {45, 41, 48, 43};
    // Rows match `roots` by index, so c picks the same chord in both; change the two tables
    // together.
    const int chords[][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
    const int scale[] = {69, 72, 74, 76, 79, 81};
    // The melody depends on the order of the draws. One draw more or fewer shifts every later
    // note.
    Noise pick(1234);
    for (int b = 0; b < bars; ++b) {
        const int c = b % 4;
        const double bar = b * 4.0;
        // A seed for each bar gives every pluck its own noise burst, so repeated roots do not
        // sound like copies.
        Samples bass = Pluck(1.6, kMusicRate, Note(roots[c]), 40 + static_cast<uint32_t>(b), 0.999);
        Mix(s, bass, at(bar), 0.5f, true);
        Mix(s, Pluck(0.8, kMusicRate, Note(roots[c]), 60 + static_cast<uint32_t>(b), 0.998), at(bar + 2.5),
            0.3f, true);
        // The chord notes enter 0.02 beats, or 12 ms, apart, like a light strum.
        for (int n = 0; n < 3; ++n)
            Mix(s, Bell(1.8, kMusicRate, Note(chords[c][n]), 2.2), at(bar + n * 0.02), 0.12f, true);
        // The melody rests in the first four bars so the loop eases in after its seam.
        if (b < 4) continue;
        for (int step = 0; step < 8; ++step) {
            // Leaves gaps at two steps except in the last bar of each four, which may run on into
            // the next round. It skips before drawing, so these rests use up no random number.
            if ((step == 3 || step == 7) && b % 4 != 3) continue;
            const float r = pick.Next();
            // Draws below -0.45, about 27% of the range, become rests.
            if (r < -0.45f) continue;
            // Maps -1 to 1 onto the six notes: r = 0.2 gives 3.6, so index 3, note 76.
            const int idx = static_cast<int>((r + 1.0f) * 0.5f * 6) % 6;
            // Here wrapping matters: a note on the last half beat starts about 4800 samples before
            // the end, and the remaining 6400 or so of its 11200 ring on over the start of the
            // loop.
            Mix(s, Bell(0.7, kMusicRate, Note(scale[idx]), 6), at(bar + step * 0.5), 0.22f, true);
        }
    }
    Normalise(s, 0.6f);  // the game plays music lower still, under the effects
    return s;
}

// --- writers ------------------------------------------------------------------------------------

template <class T>
void Put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof(T));  // little-endian hosts only
}

bool WriteWav(const std::filesystem::path& path, const Samples& s, int rate) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t data = static_cast<uint32_t>(s.size() * 2);
    out.write("RIFF", 4);
    // The size of everything after this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data header, then the samples. 1984 samples make 3968 data bytes and 4004 here. The type
    // named at each Put fixes the field's width in the header.
    Put<uint32_t>(out, 36 + data);
    out.write("WAVEfmt ", 8);
    Put<uint32_t>(out, 16);
    Put<uint16_t>(out, 1);  // PCM
    Put<uint16_t>(out, 1);  // mono
    Put<uint32_t>(out, static_cast<uint32_t>(rate));
    // Bytes per second, followed by bytes per sample frame and bits per sample; all three must
    // change together with the sample format.
    Put<uint32_t>(out, static_cast<uint32_t>(rate * 2));
    Put<uint16_t>(out, 2);
    Put<uint16_t>(out, 16);
    out.write("data", 4);
    Put<uint32_t>(out, data);
    // Clamping comes before the conversion, since a value beyond 1 would not fit 16 bits. Full
    // scale is 32767 either way.
    for (float v : s)
        Put<int16_t>(out, static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)));
    // Stream errors stick, so a failed open or any failed write above shows up here.
    return static_cast<bool>(out);
}

bool WriteOgg(const std::filesystem::path& path, const Samples& s, int rate, float quality) {
    std::ofstream out(path, std::ios::binary);
    vorbis_info vi;
    vorbis_info_init(&vi);
    // On failure only `vi` has been set up, so only it is cleared.
    if (vorbis_encode_init_vbr(&vi, 1, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "Frontline");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed stream serial number, as a random one would make each run's file differ.
    ogg_stream_init(&os, 20261222);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    // A Vorbis stream must open with these three packets in this order.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    auto writePage = [&] {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    // Flushing forces the headers out even when a page is not full, so that audio starts on a
    // fresh page as the format asks.
    while (ogg_stream_flush(&os, &page) != 0)
        writePage();

    const size_t chunk = 4096;
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        const size_t n = std::min(chunk, s.size() - done);
        if (n == 0) {
            // Zero samples tell the encoder that the input is over. It then marks its last packet
            // as the end of the stream, and the page carrying that mark is what ends the outer
            // loop.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            // The encoder lends room for n floats per channel; mono fills channel 0 only.
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::memcpy(buffer[0], s.data() + done, n * sizeof(float));
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        }
        // One chunk may yield no block or several, so each level is drained before more input goes
        // in: blocks, then packets, then pages.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    writePage();
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }
    // Torn down in reverse order of dependence: the block uses the DSP state, which uses `vi`, so
    // `vi` goes last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return static_cast<bool>(out);
}

}  // namespace

// Exits with 2 for wrong usage, 1 when any file could not be written and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // The error is not reported here; if the folder is missing, the writes below fail and name the
    // path.
    std::filesystem::create_directories(folder, ec);
    struct Effect {
        const char* name;
        Samples (*make)();
    };
    // Adding an effect takes one function and one row here; the name becomes the file name.
    const Effect effects[] = {{"tap", Tap},     {"pickup", Pickup}, {"send", Send},   {"build", Build},
                              {"sword", Sword}, {"arrow", Arrow},   {"stage", Stage}, {"level", Level}};
    bool ok = true;
    // Carries on after a failure, so one run reports every file that could not be written.
    for (const Effect& e : effects) {
        const auto path = folder / (std::string(e.name) + ".wav");
        if (!WriteWav(path, e.make(), kEffectRate)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    const auto music = folder / "music.ogg";
    if (!WriteOgg(music, Music(), kMusicRate, 0.1f)) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", music.c_str());
        ok = false;
    }
    return ok ? 0 : 1;
}
