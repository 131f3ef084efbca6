// Finding the MCU and PPM areas by their version texts, and the texts
// themselves.
//
// PPM header, at ppmOffset:
//   +0   5  "PPM V" (the blank may be a zero byte)
//   +4      three lines ended by line feeds: version (begins with the
//           marker's "V"), release, product code
//   +40  4  language letters
//   +44     section 0, then sections 1..8, each {u32 sum, u32 length, ...}
// After the last section: 0xFF bytes, then the 6-byte check block
// {u16 MCU checksum copy, u32 PPM CRC}; checkEnd is the offset behind it.
//
// MCU version text, at mcuTextOffset = i:
//   ... line 1 ending with the version "V xx.yy"\n release\n product code\n "(c) ..."

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ByteReader.h"
#include "CheckValues.h"
#include "ByteSearch.h"
#include "FlashImage.h"
#include "HexText.h"
#include "PhoneModel.h"
#include "ProcessorFeatures.h"

namespace kestrix {
namespace {

constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::int32_t kPpmTextStart = 4;
constexpr std::int32_t kPpmLanguageOffset = 40;
constexpr std::int32_t kMaxMcuVersionLength = 7;
constexpr std::int32_t kVersionLookBack = 10;

// The accepted shapes of the three lines before "(c) ": the offsets (back
// from the "(") of the line feeds that end line 1 and line 2, by lengths of
// release and product code (8/5, 8/6, 9/5), in the order they are tried.
struct McuTextShape {
  std::int32_t line1End;
  std::int32_t line2End;
};
constexpr std::array<McuTextShape, 3> kMcuTextShapes{{{16, 7}, {17, 8}, {17, 7}}};
constexpr std::int32_t kFirstMcuCandidate = 17;

std::string HexOffset(std::int64_t value) { return FormatOffset(value); }

// True when the byte `back` bytes before `at` is a line feed (and there).
bool EndsLine(std::span<const std::uint8_t> bytes, std::int64_t at, std::int32_t back) {
  ByteReader reader = ByteReader::At(bytes, at - back);
  const std::uint8_t byte = reader.ReadU8();
  return reader.ok() && byte == kLineFeed;
}

// The scans below cross megabytes of code or erased flash on every open, so
// they go through memchr and whole words rather than byte by byte.

}  // namespace

// The first byte in [from, to) that is not erased (0xFF), or to. The free
// space behind the PPM runs to hundreds of kilobytes, and every save
// crosses it twice (on opening and in its read-back): the vector paths
// skip erased blocks many bytes a step and leave the block that is not
// wholly erased to this code, which finds the byte.
const std::uint8_t* detail::FirstNotErasedPortably(const std::uint8_t* from, const std::uint8_t* to) {
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  while (to - from >= static_cast<std::ptrdiff_t>(4 * kWord)) {
    std::uint64_t w[4];
    std::memcpy(w, from, sizeof w);
    if ((w[0] & w[1] & w[2] & w[3]) != ~std::uint64_t{0}) break;
    from += sizeof w;
  }
  while (from != to && *from == 0xFF) ++from;
  return from;
}

namespace {

#if defined(__SSE2__)
// SSE2, part of every x86-64 processor: 64 bytes a step.
const std::uint8_t* FirstNotErasedSse2(const std::uint8_t* from, const std::uint8_t* to) {
  const __m128i erased = _mm_set1_epi8(-1);
  while (to - from >= 64) {
    const auto* block = reinterpret_cast<const __m128i*>(from);
    const __m128i all = _mm_and_si128(_mm_and_si128(_mm_loadu_si128(block), _mm_loadu_si128(block + 1)),
                                      _mm_and_si128(_mm_loadu_si128(block + 2), _mm_loadu_si128(block + 3)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(all, erased)) != 0xFFFF) break;
    from += 64;
  }
  return detail::FirstNotErasedPortably(from, to);
}
#endif

#if defined(KESTRIX_X86_DISPATCH)
// 128 bytes a step: two cache lines, the erased test once for both.
__attribute__((target("avx2"))) const std::uint8_t* FirstNotErasedAvx2(const std::uint8_t* from,
                                                                       const std::uint8_t* to) {
  while (to - from >= 128) {
    const auto* block = reinterpret_cast<const __m256i*>(from);
    const __m256i all =
        _mm256_and_si256(_mm256_and_si256(_mm256_loadu_si256(block), _mm256_loadu_si256(block + 1)),
                         _mm256_and_si256(_mm256_loadu_si256(block + 2), _mm256_loadu_si256(block + 3)));
    if (!_mm256_testc_si256(all, _mm256_set1_epi8(-1))) break;  // some bit of `all` is clear
    from += 128;
  }
  return detail::FirstNotErasedPortably(from, to);
}
#endif

std::vector<detail::ErasedScanPath> FindFirstNotErasedPaths() {
  std::vector<detail::ErasedScanPath> paths{{"portable", &detail::FirstNotErasedPortably}};
#if defined(__SSE2__)
  paths.push_back({"SSE2", &FirstNotErasedSse2});
#endif
#if defined(KESTRIX_X86_DISPATCH)
  if (detail::CanRunAvx2()) paths.push_back({"AVX2", &FirstNotErasedAvx2});
#endif
  return paths;
}

const std::uint8_t* FirstNotErased(const std::uint8_t* from, const std::uint8_t* to) {
  static auto* const firstNotErased = detail::FirstNotErasedPaths().back().compute;
  return firstNotErased(from, to);
}

// The start of the run of erased bytes that ends at `to` (to itself when the
// byte before it is not erased), never before `from`.
const std::uint8_t* ErasedRunStart(const std::uint8_t* from, const std::uint8_t* to) {
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  while (to - from >= static_cast<std::ptrdiff_t>(4 * kWord)) {
    std::uint64_t w[4];
    std::memcpy(w, to - sizeof w, sizeof w);
    if ((w[0] & w[1] & w[2] & w[3]) != ~std::uint64_t{0}) break;
    to -= sizeof w;
  }
  while (to != from && to[-1] == 0xFF) --to;
  return to;
}

// Whether a PPM marker starts at p: "PPM V", with a zero byte accepted in
// place of the blank. `p` must have at least kPpmMarkerLength bytes behind it.
constexpr std::size_t kPpmMarkerLength = 5;
bool IsPpmMarker(const std::uint8_t* p) {
  return p[0] == 'P' && p[1] == 'P' && p[2] == 'M' && (p[3] == ' ' || p[3] == 0) && p[4] == 'V';
}

std::int32_t FirstPpmMarker(std::span<const std::uint8_t> bytes, std::size_t from, std::size_t to) {
  return FirstMatch(bytes, from, to, kPpmMarkerLength, 'P', IsPpmMarker);
}

std::int32_t FirstSignature(std::span<const std::uint8_t> bytes, std::size_t from, std::size_t to) {
  return FirstMatch(
      bytes, from, to, kEditSignature.size(), static_cast<std::uint8_t>(kEditSignature[0]),
      [](const std::uint8_t* p) { return std::memcmp(p, kEditSignature.data(), kEditSignature.size()) == 0; });
}

}  // namespace

std::span<const detail::ErasedScanPath> detail::FirstNotErasedPaths() {
  static const std::vector<ErasedScanPath> paths = FindFirstNotErasedPaths();
  return paths;
}

detail::MarkerAndSignature detail::FindMarkerAndSignature(std::span<const std::uint8_t> bytes) {
  // A stretch at a time, each searched for both while it is in the cache:
  // one pass over memory, where two searches from the start would each
  // stream the MCU area in.
  MarkerAndSignature found;
  for (std::size_t from = 0; from < bytes.size() && (found.marker == -1 || found.signature == -1);
       from += kMarkerAndSignatureStretch) {
    const std::size_t to = std::min(bytes.size(), from + kMarkerAndSignatureStretch);
    if (found.marker == -1) found.marker = FirstPpmMarker(bytes, from, to);
    if (found.signature == -1) found.signature = FirstSignature(bytes, from, to);
  }
  return found;
}

Status FlashImage::LocatePpm() { return LocatePpmAt(FirstPpmMarker(data(), 0, data().size())); }

FlashImage::AreaStatus FlashImage::LocateAreas() {
  const detail::MarkerAndSignature found = detail::FindMarkerAndSignature(data());
  AreaStatus status;
  status.ppm = LocatePpmAt(found.marker);
  status.mcu = LocateMcuText();  // after the PPM, which ends the MCU area
  if (status.mcu) PlaceSignature(found.signature);
  return status;
}

Status FlashImage::LocatePpmAt(std::int32_t marker) {
  ppmOffset = -1;
  checkEnd = -1;
  ppmRejection.reset();
  sectionOffset.fill(0);
  sectionLength.fill(0);

  const auto bytes = data();
  const std::uint8_t* const first = bytes.data();
  const std::uint8_t* const last = first + bytes.size();
  if (marker < 0) return Error{ErrorCode::NoPpm, "no PPM area was found"};

  auto reject = [&](std::string why) -> Status {
    ppmRejection = Error{ErrorCode::NoPpm, "PPM at 0x" + HexOffset(marker) + " is damaged: " + std::move(why), marker};
    sectionOffset.fill(0);
    sectionLength.fill(0);
    return *ppmRejection;
  };

  if (!Contains(marker, kPpmHeaderSize)) return reject("its header runs past the end of the image");

  // The PPM's own product code decides whether it has eight or nine sections.
  ppmOffset = marker;  // the header texts read relative to it
  ppmLastSection = PhoneModelFacts(ModelForProductCode(PpmProductCode())).ppmLastSection;
  ppmOffset = -1;

  // The directory is a chain of length-prefixed sections. Every real section
  // must hold at least its own head and end inside the image; otherwise the
  // lengths cannot be trusted and nothing of the PPM may be edited.
  std::int64_t current = std::int64_t{marker} + kPpmHeaderSize;
  for (int k = 0; k < kPpmSectionCount; ++k) {
    const auto index = static_cast<std::size_t>(k);
    const bool real = k <= ppmLastSection;
    ByteReader head = ByteReader::At(bytes, current).Sub(kPpmSectionHeadSize);
    if (!head.ok()) {
      if (real) return reject("section " + std::to_string(k) + " starts past the end of the image");
      // The entry behind an eight-section PPM is not a section; keep its place only.
      sectionOffset[index] = static_cast<std::int32_t>(std::min<std::int64_t>(current, size()));
      sectionLength[index] = 0;
      break;
    }
    head.Skip(4);  // the section's sum
    const auto length = static_cast<std::int32_t>(head.ReadBE32());
    sectionOffset[index] = static_cast<std::int32_t>(current);
    sectionLength[index] = length;
    if (!real) break;
    if (length < kPpmSectionHeadSize || !Contains(current, length)) {
      return reject("section " + std::to_string(k) + " at 0x" + HexOffset(current) + " has the length 0x" +
                    FormatHex(static_cast<std::uint32_t>(length), 8) + ", which does not fit the image");
    }
    current += length;
  }

  // The check block follows the PPM after a run of erased bytes.
  const std::int32_t end = sectionOffset[static_cast<std::size_t>(ppmLastSection)] +
                           sectionLength[static_cast<std::size_t>(ppmLastSection)];
  const std::uint8_t* const firstUsed = FirstNotErased(first + end, last);
  std::int64_t blockEnd = std::min<std::int64_t>((firstUsed - first) + kCheckBlockSize, size());
  // The block begins with the checksum copy, and a copy such as 0xFF12
  // (one save in 256) looks like one more erased byte. Read past it, the
  // block would move on by a byte at every open, the CRC could no longer be
  // computed and the next save would write the copy over the stored CRC.
  // A block end the CRC table knows that lies up to six bytes back, with
  // only erased bytes in between, is the block's true end.
  const auto table = CrcTableCheckEnds();
  if (std::find(table.begin(), table.end(), blockEnd) == table.end()) {
    for (const std::int32_t known : table) {
      const std::int64_t start = known - kCheckBlockSize;
      if (start >= end && start < firstUsed - first && start >= (firstUsed - first) - kCheckBlockSize &&
          known <= size()) {
        blockEnd = known;
      }
    }
  }
  if (blockEnd - kCheckBlockSize < end) {
    return reject("there is no room for the check block behind its end at 0x" + HexOffset(end));
  }

  ppmOffset = marker;
  checkEnd = static_cast<std::int32_t>(blockEnd);
  return Status::Ok();
}

std::int32_t FlashImage::PpmEnd() const {
  if (ppmOffset == -1) return -1;
  const auto last = static_cast<std::size_t>(ppmLastSection);
  return sectionOffset[last] + sectionLength[last];
}

Status FlashImage::LocateMcu() {
  Status found = LocateMcuText();
  if (found) PlaceSignature(FindPattern(0, kEditSignature));
  return found;
}

void FlashImage::PlaceSignature(std::int32_t firstSignature) {
  signatureOffset = firstSignature;
  if (signatureOffset == -1) {
    // The start of the run of erased bytes that ends the MCU area.
    const auto bytes = data();
    signatureOffset = static_cast<std::int32_t>(ErasedRunStart(bytes.data(), bytes.data() + mcuEnd) - bytes.data());
  }
}

Status FlashImage::LocateMcuText() {
  mcuTextOffset = -1;
  mcuEnd = -1;
  signatureOffset = -1;

  const auto bytes = data();
  const std::int32_t lastCandidate = size() - 4;
  for (std::int32_t i = kFirstMcuCandidate; i <= lastCandidate; ++i) {
    const auto* found = static_cast<const std::uint8_t*>(
        std::memchr(&bytes[static_cast<std::size_t>(i)], '(', static_cast<std::size_t>(lastCandidate - i) + 1));
    if (found == nullptr) break;
    i = static_cast<std::int32_t>(found - bytes.data());
    ByteReader text = ByteReader::At(bytes, i);
    const auto copyright = text.ReadBytes(4);
    if (!text.ok() || std::memcmp(copyright.data(), "(c) ", 4) != 0 || !EndsLine(bytes, i, 1)) continue;
    const bool shaped = std::any_of(kMcuTextShapes.begin(), kMcuTextShapes.end(), [&](const McuTextShape& s) {
      return EndsLine(bytes, i, s.line1End) && EndsLine(bytes, i, s.line2End);
    });
    if (!shaped) continue;
    mcuTextOffset = i;
    if (static_cast<std::int32_t>(McuVersion().size()) <= kMaxMcuVersionLength) break;
    mcuTextOffset = -1;
  }
  if (mcuTextOffset == -1) return Error{ErrorCode::NoMcu, "no MCU version text was found"};

  // A marker that was rejected as a damaged PPM still ends the MCU area.
  mcuEnd = ppmOffset != -1 ? ppmOffset : ppmRejection ? ppmRejection->offset : size();
  return Status::Ok();
}

// --- texts ------------------------------------------------------------------

std::string FlashImage::Bytes(std::int32_t from, std::int32_t to) const {
  from = std::clamp(from, 0, size());
  to = std::clamp(to, from, size());
  const auto bytes = data();
  return std::string(bytes.begin() + from, bytes.begin() + to);
}

// Line `line` (0 = version) of the PPM header text. The lines live inside the
// header's text field, so a line without its line feed ends there.
std::string FlashImage::PpmHeaderLine(int line) const {
  if (ppmOffset == -1) return {};
  const std::int32_t fieldEnd = std::min(ppmOffset + kPpmLanguageOffset, size());
  const auto bytes = data();
  std::int32_t start = std::min(ppmOffset + kPpmTextStart, fieldEnd);
  for (int l = 0;; ++l) {
    const auto stop = std::find(bytes.begin() + start, bytes.begin() + fieldEnd, kLineFeed);
    const auto end = static_cast<std::int32_t>(stop - bytes.begin());
    if (l == line) return Bytes(start, end);
    start = std::min(end + 1, fieldEnd);
  }
}

std::string FlashImage::PpmVersion() const { return PpmHeaderLine(0); }
std::string FlashImage::PpmRelease() const { return PpmHeaderLine(1); }
std::string FlashImage::PpmProductCode() const { return PpmHeaderLine(2); }

std::string FlashImage::PpmLanguage() const {
  if (ppmOffset == -1 || !Contains(ppmOffset + kPpmLanguageOffset, 4)) return {};
  std::string text = Bytes(ppmOffset + kPpmLanguageOffset, ppmOffset + kPpmLanguageOffset + 4);
  return text.substr(0, text.find('\0'));
}

namespace {

// The line feeds around lines 2 and 3 for the shape that matched at i.
struct McuLines {
  std::int32_t line1End;  // the line feed that ends line 1
  std::int32_t line2End;  // the line feed that ends line 2
};

McuLines FindMcuLines(std::span<const std::uint8_t> bytes, std::int32_t i) {
  for (const McuTextShape& s : kMcuTextShapes) {
    if (EndsLine(bytes, i, s.line1End) && EndsLine(bytes, i, s.line2End)) return {i - s.line1End, i - s.line2End};
  }
  return {i - kMcuTextShapes[0].line1End, i - kMcuTextShapes[0].line2End};
}

}  // namespace

std::string FlashImage::McuVersion() const {
  if (mcuTextOffset == -1) return {};
  const McuLines lines = FindMcuLines(data(), mcuTextOffset);
  // Backwards from the last character of line 1 until a "V" or ten
  // characters have been collected, never before offset 0.
  std::int32_t start = lines.line1End;
  const auto bytes = data();
  while (start > 0 && lines.line1End - start < kVersionLookBack) {
    --start;
    if (ByteReader::At(bytes, start).ReadU8() == 'V') break;
  }
  return Bytes(start, lines.line1End);
}

std::string FlashImage::McuRelease() const {
  if (mcuTextOffset == -1) return {};
  const McuLines lines = FindMcuLines(data(), mcuTextOffset);
  return Bytes(lines.line1End + 1, lines.line2End);
}

std::string FlashImage::McuProductCode() const {
  if (mcuTextOffset == -1) return {};
  const McuLines lines = FindMcuLines(data(), mcuTextOffset);
  return Bytes(lines.line2End + 1, mcuTextOffset - 1);
}

std::string FlashImage::ProductCode() const {
  if (mcuTextOffset != -1) return McuProductCode();
  if (ppmOffset != -1) return PpmProductCode();
  return {};
}

std::string FlashImage::Model() const { return ModelForProductCode(ProductCode()); }

}  // namespace kestrix
