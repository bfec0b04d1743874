#include "home/color_getter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include "platform/core/engine.h"
#include "platform/media/media.h"
#include "platform/ui/ui.h"

namespace arhome::home {

Event<bool(int)> ColorGetter::ongetnuwhue;

namespace {

// Exact equality of all four components, and the components' bits with -0 turned
// into 0 (adding 0 does that), which compare equal and so must hash alike. One
// vector compare beats four scalar ones, each of which must also test for NaN.
#if defined(__x86_64__) || defined(_M_X64)
inline bool SameColor(const Color& a, const Color& b) {
  return _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(&a.r), _mm_loadu_ps(&b.r))) == 0xF;
}
inline void HashWords(const Color& c, std::uint64_t& lo, std::uint64_t& hi) {
  const __m128i v = _mm_castps_si128(_mm_add_ps(_mm_loadu_ps(&c.r), _mm_setzero_ps()));
  lo = static_cast<std::uint64_t>(_mm_cvtsi128_si64(v));
  hi = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
}
#else
inline bool SameColor(const Color& a, const Color& b) {
  return static_cast<int>(a.r == b.r) & static_cast<int>(a.g == b.g) & static_cast<int>(a.b == b.b) &
         static_cast<int>(a.a == b.a);
}
inline void HashWords(const Color& c, std::uint64_t& lo, std::uint64_t& hi) {
  const float v[4] = {c.r + 0.0f, c.g + 0.0f, c.b + 0.0f, c.a + 0.0f};
  std::memcpy(&lo, &v[0], sizeof lo);
  std::memcpy(&hi, &v[2], sizeof hi);
}
#endif

constexpr std::uint64_t kLowHalf = 0xFFFFFFFFull;
// Slots of a table small enough to stay in the caches (256 KB).
constexpr std::size_t kCachedSlots = std::size_t{1} << 15;
constexpr std::uint64_t kOccupied = 1ull << 63;  // set in every tag, so no tag reads as an empty slot

}  // namespace

// Two independent multiplies: the high bits (the home slot) mix all 128 bits of the
// key, the low half (the slot's tag) mixes red and blue.
std::uint64_t ColorCount::Hash(const Color& c) {
  std::uint64_t lo, hi;
  HashWords(c, lo, hi);
  return (lo * 0x9E3779B97F4A7C15ull) ^ (hi * 0xC2B2AE3D27D4EB4Full);
}

void ColorCount::Grow() { Rehash(m_slots.empty() ? 10 : m_bits + 1); }

void ColorCount::Reserve(std::size_t colors) {
  int bits = std::max(m_bits, 10);
  while ((std::size_t{1} << bits) < 2 * colors) ++bits;
  m_colors.reserve(colors);
  m_counts.reserve(colors);
  if (bits > m_bits) Rehash(bits);
}

void ColorCount::Rehash(int bits) {
  m_bits = bits;
  m_slots.assign(std::size_t{1} << m_bits, 0);
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t i = 0; i < m_colors.size(); ++i) {
    const std::uint64_t h = Hash(m_colors[i]);
    std::size_t pos = Home(h);
    while (m_slots[pos] != 0) pos = (pos + 1) & mask;
    m_slots[pos] = Tag(h) | (i + 1);
  }
}

std::uint64_t ColorCount::Tag(std::uint64_t hash) { return (hash << 32) | kOccupied; }

std::size_t ColorCount::Append(std::size_t pos, const Color& c, std::uint64_t tag, int n) {
  m_colors.push_back(c);
  m_counts.push_back(n);
  m_slots[pos] = tag | m_colors.size();
  // Short probes: a table that fits the caches stays at most an eighth full (each
  // probe past the home slot costs a mispredicted branch), a larger one at most half.
  const std::size_t load = m_slots.size() <= kCachedSlots ? 8 : 2;
  if (load * m_colors.size() > m_slots.size()) Grow();
  return m_colors.size() - 1;
}

namespace {
constexpr std::size_t kMissing = ~std::size_t{0};

// The probe loop over a table's raw fields: the entry of `c` (whose tag is `tag`),
// or kMissing with `pos` at the empty slot where it belongs.
inline std::size_t Find(const std::uint64_t* slots, std::size_t mask, const Color* colors, const Color& c,
                        std::uint64_t tag, std::size_t& pos) {
  for (;; pos = (pos + 1) & mask) {
    const std::uint64_t slot = slots[pos];
    if ((slot & ~kLowHalf) == tag) {
      const std::size_t index = (slot & kLowHalf) - 1;
      if (SameColor(colors[index], c)) return index;
    } else if (slot == 0) {
      return kMissing;
    }
  }
}
}  // namespace

inline std::size_t ColorCount::Insert(const Color& c, std::uint64_t hash, int n) {
  const std::uint64_t tag = Tag(hash);
  std::size_t pos = Home(hash);
  const std::size_t index = Find(m_slots.data(), m_slots.size() - 1, m_colors.data(), c, tag, pos);
  if (index == kMissing) return Append(pos, c, tag, n);
  m_counts[index] += n;
  return index;
}

void ColorCount::Add(const Color& c, int n) {
  if (m_slots.empty()) Grow();
  Insert(c, Hash(c), n);
}

void ColorCount::AddAll(std::span<const Color> pixels) {
  if (pixels.empty()) return;
  if (m_slots.empty()) Grow();
  const std::size_t n = pixels.size();
  std::size_t last = Insert(pixels[0], Hash(pixels[0]), 1);  // entry of the previous pixel
  std::size_t i = 1;
  // While the table fits the caches, plainly, with its fields in locals (refreshed
  // when a new colour may have grown it); a run of one colour costs one compare.
  const std::uint64_t* slots = nullptr;
  const Color* colors = nullptr;
  int* counts = nullptr;
  std::size_t mask = 0;
  int shift = 0;
  auto refresh = [&] {
    slots = m_slots.data();
    colors = m_colors.data();
    counts = m_counts.data();
    mask = m_slots.size() - 1;
    shift = 64 - m_bits;
  };
  refresh();
  for (; i < n && mask < kCachedSlots; ++i) {
    const Color& c = pixels[i];
    if (SameColor(c, pixels[i - 1])) {
      ++counts[last];
      continue;
    }
    const std::uint64_t h = Hash(c);
    const std::uint64_t tag = Tag(h);
    std::size_t pos = h >> shift;
    last = Find(slots, mask, colors, c, tag, pos);
    if (last != kMissing) {
      ++counts[last];
    } else {
      last = Append(pos, c, tag, 1);
      refresh();
    }
  }
  // Beyond, most pixels may be colours of their own (a photograph, noise): then the
  // table is sized at once for every pixel left being new, instead of growing (and
  // rehashing) step by step. And hashes run a few pixels ahead and fetch their slots
  // early, so that the table's cache misses overlap.
  if (i < n && 2 * m_colors.size() > i) Reserve(m_colors.size() + (n - i));
  constexpr std::size_t kAhead = 16;
  std::uint64_t ahead[kAhead];
  for (std::size_t k = 0; k < kAhead && i + k < n; ++k) ahead[(i + k) % kAhead] = Hash(pixels[i + k]);
  for (; i < n; ++i) {
    const std::uint64_t h = ahead[i % kAhead];
    if (i + kAhead < n) {
      const std::uint64_t next = Hash(pixels[i + kAhead]);
      ahead[i % kAhead] = next;
      __builtin_prefetch(&m_slots[Home(next)]);
    }
    if (SameColor(pixels[i], pixels[i - 1])) {
      ++m_counts[last];
      continue;
    }
    last = Insert(pixels[i], h, 1);
  }
}

ColorCount ColorGetter::Count(std::span<const Color> pixels) {
  ColorCount counts;
  counts.AddAll(pixels);
  return counts;
}

Color ColorGetter::GetMostFrequentColorFromRTexture(const Texture2D& temptexture) {
  log().Info("Color[]pixls");
  return FindMostFrequentColor(Count(temptexture.pixels));
}

Color ColorGetter::FindMostFrequentColor(const ColorCount& colorCount) {
  int best = 0;
  Color bestColor(0, 0, 0, 1);
  // Strictly greater: a tie goes to the colour counted first.
  for (std::size_t i = 0; i < colorCount.size(); ++i)
    if (colorCount.count(i) > best) {
      best = colorCount.count(i);
      bestColor = colorCount.color(i);
    }
  return bestColor;
}

std::unique_ptr<Texture2D> ColorGetter::ReadRenderTexture() const {
  const RenderTexture& source = Required(myRenderTexture);
  auto temporary = std::make_unique<Texture2D>(source.width, source.height);
  ReadPixels(*temporary, source);
  return temporary;
}

Color ColorGetter::GetMostFrequentColorFromRenderTexture() {
  return FindMostFrequentColor(Count(ReadRenderTexture()->pixels));
}

Color ColorGetter::GetAverageColorFromRenderTexture() { return ComputeAverageColor(ReadRenderTexture()->pixels); }

Color ColorGetter::ComputeAverageColor(const std::vector<Color>& colors) {
  if (colors.empty()) return Color(0, 0, 0, 1);  // no pixels: opaque black rather than a division by zero
  Color sum(0, 0, 0, 1);
  for (const Color& c : colors) sum = sum + c;
  const float n = static_cast<float>(colors.size());
  return Color(sum.r / n, sum.g / n, sum.b / n, sum.a / n);
}

Color ColorGetter::GetColorAtPixelrendertex(int x, int y) { return ReadRenderTexture()->GetPixel(x, y); }

int ColorGetter::gethue() {
  Color color(0, 0, 0, 1);
  if (myTexture && ciex >= 0 && ciex < myTexture->width && ciey >= 0 && ciey < myTexture->height) {
    color = myTexture->GetPixel(ciex, ciey);
  } else {
    log().Error("Invalid texture or pixel coordinates.");
  }
  Required(material).color = color;
  return ciexytoHUE(colorcie);
}

int ColorGetter::ciexytoHUE(Vec2 ciecolor) {
  const float v = ciecolor.x * 65535.0f + ciecolor.y * 65535.0f;
  return static_cast<int>(std::floor(v));
}

namespace {
// The field's text as a decimal integer; text that is not one leaves `target` as it was.
void ReadInteger(const InputField& field, int& target, Log& log, const char* name) {
  const std::string& text = field.text();
  int value = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
    log.Warning(std::string(name) + " input is not an integer; keeping " + std::to_string(target));
    return;
  }
  target = value;
}
}  // namespace

void ColorGetter::onciexnputchange(const std::string& /*changevalue*/) { ReadInteger(*ciexinput, ciex, log(), "ciex"); }

void ColorGetter::oncieynputchange(const std::string& /*changevalue*/) { ReadInteger(*cieyinput, ciey, log(), "ciey"); }

}  // namespace arhome::home
