#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CheckValues.h"
#include "ImageBuffer.h"
#include "Status.h"

namespace kestrix {

constexpr int kPpmSectionCount = 9;
constexpr std::int32_t kPpmHeaderSize = 44;
constexpr std::int32_t kPpmSectionHeadSize = 8;
constexpr std::int32_t kCheckBlockSize = 6;

namespace detail {
// The first PPM marker ("PPM V", or "PPM" and a zero byte before the "V")
// and the first edit signature in the bytes, -1 for none, as LocatePpm and
// LocateMcu find them; searched together, a stretch of this many bytes at a
// time.
struct MarkerAndSignature {
  std::int32_t marker = -1;
  std::int32_t signature = -1;
};
constexpr std::size_t kMarkerAndSignatureStretch = 16384;
MarkerAndSignature FindMarkerAndSignature(std::span<const std::uint8_t> bytes);

// The first byte in [from, to) that is not erased (0xFF), or `to`: where
// LocatePpm finds the check block behind the PPM's free space. The code for
// every machine; FirstNotErasedPaths lists it first, then the vector code
// this processor can run (LocatePpm uses the last), so that tests hold each
// against it.
const std::uint8_t* FirstNotErasedPortably(const std::uint8_t* from, const std::uint8_t* to);
using ErasedScanPath = KernelPath<const std::uint8_t*(const std::uint8_t* from, const std::uint8_t* to)>;
std::span<const ErasedScanPath> FirstNotErasedPaths();
}  // namespace detail

// One flash file of a phone held in memory, with the positions of its MCU
// area (the phone software) and its PPM area (the language data) and the
// directory of the PPM's nine sections. All offsets are signed 32-bit image
// offsets; -1 means "not found".
//
// The byte count is fixed at AllocateData or AdoptData: every edit rewrites bytes in
// place, so data() hands out a span, never the vector.
class FlashImage {
 public:
  std::string fileName;

  std::int32_t ppmOffset = -1;
  std::array<std::int32_t, kPpmSectionCount> sectionOffset{};
  std::array<std::int32_t, kPpmSectionCount> sectionLength{};
  std::int32_t checkEnd = -1;
  // The last real PPM section: 7 for the 5110, 511i and 5130, else 8.
  int ppmLastSection = 8;
  // Why a "PPM V" marker was not accepted as a PPM, with the marker's
  // offset (nothing when it was, or when there is no marker). The MCU area
  // still ends at the marker.
  std::optional<Error> ppmRejection;

  std::int32_t mcuTextOffset = -1;
  std::int32_t mcuEnd = -1;
  std::int32_t signatureOffset = -1;

  // --- bytes -------------------------------------------------------------
  // Discards the current bytes and gives the image n zero bytes.
  void AllocateData(std::int32_t n);
  // Discards the current bytes and takes bytes as the image's own, without
  // a copy (at most 2 GiB - 1, as offsets are 32-bit).
  void AdoptData(ImageBuffer bytes);
  std::int32_t size() const { return static_cast<std::int32_t>(bytes_.size()); }
  std::span<std::uint8_t> data() { return bytes_.bytes(); }
  std::span<const std::uint8_t> data() const { return bytes_.bytes(); }
  // True when [offset, offset + length) lies inside the image.
  bool Contains(std::int64_t offset, std::int64_t length) const;

  // Smallest position at or after start where the pattern bytes stand, -1 if none.
  std::int32_t FindPattern(std::int32_t start, std::span<const std::uint8_t> pattern) const;
  std::int32_t FindPattern(std::int32_t start, std::string_view pattern) const;

  // --- areas (AreaLocation.cpp) ------------------------------------------
  // Finds the PPM, or says why there is none usable (ppmRejection when a
  // marker was rejected). Run before LocateMcu.
  Status LocatePpm();
  // Finds the MCU version text "(c) ", or says that there is none
  // acceptable, and the signature's place.
  Status LocateMcu();
  // LocatePpm, then LocateMcu, with the PPM marker and the signature
  // looked for in one scan over the MCU area that both cross: what opening
  // an image does.
  struct AreaStatus {
    Status ppm;
    Status mcu;
  };
  AreaStatus LocateAreas();
  // LocateMcu without the search for the signature's place (signatureOffset
  // stays -1), which crosses the whole MCU area and which only a save
  // needs: the check values are found and computed without it.
  Status LocateMcuText();
  // The PPM area's end as the directory says now: end of ppmLastSection.
  std::int32_t PpmEnd() const;

  std::string PpmVersion() const;
  std::string PpmRelease() const;
  std::string PpmProductCode() const;
  std::string PpmLanguage() const;
  std::string McuVersion() const;
  std::string McuRelease() const;
  std::string McuProductCode() const;
  // McuProductCode when the MCU text was found, else PpmProductCode, else "".
  std::string ProductCode() const;
  // ModelForProductCode of ProductCode.
  std::string Model() const;

  // --- PPM sections (PpmSections.cpp) ------------------------------------
  // Erased bytes between the PPM end and the check block: how far the PPM may grow.
  std::int32_t PpmFreeSpace() const;
  // Replaces oldLength bytes at position by newLength bytes (from source when
  // it is not empty; otherwise the stretch keeps what the shift leaves there),
  // moving the rest of the PPM and updating the directory and length fields.
  // Refuses, changing nothing, a stretch outside the PPM or growth beyond
  // PpmFreeSpace.
  Status ReplaceRange(std::span<const std::uint8_t> source, std::int32_t position,
                      std::int32_t oldLength, std::int32_t newLength);

  // --- check values (CheckValues.cpp) -------------------------------------
  // The values as stored now and as computed over the bytes as they are.
  StoredCheckValues ReadStoredCheckValues() const;
  ComputedCheckValues ComputeCheckValues() const;
  // Section sums, signature, MCU checksum and its copy, PPM CRC, in that order.
  CheckValueReport WriteCheckValues();

 private:
  // LocatePpm with the first marker already found (-1: none).
  Status LocatePpmAt(std::int32_t marker);
  // The signature's place from the first signature in the image (-1: none).
  void PlaceSignature(std::int32_t firstSignature);
  std::string PpmHeaderLine(int line) const;
  std::string Bytes(std::int32_t from, std::int32_t to) const;

  ImageBuffer bytes_;
};

}  // namespace kestrix
