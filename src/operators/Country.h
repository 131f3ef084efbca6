#pragma once

// The operator section (PPM section 6): countries with their GSM country
// code (MCC) and the network operators of each with their network code (MNC).

#include <cstdint>
#include <string>
#include <vector>

namespace kestrix {

// Bounds of what the section's fields can hold.
constexpr std::size_t kCountryNameLength = 4;
// The record length is a signed byte: 4 + 124 would overflow it.
constexpr std::size_t kMaxOperatorNameLength = 120;
constexpr int kMaxCountryCode = 999;
constexpr int kMaxOperatorCode = 99;

// NEWOPERATORFIELD: a new field of an operator or a country goes into its struct here.
struct Operator {
  std::string name;              // Windows-1250
  std::uint8_t code = 0;         // 0..99 when well formed
  std::uint8_t recordLength = 0;  // as read; recomputed by RebuildOperators

  friend bool operator==(const Operator&, const Operator&) = default;
};

struct Country {
  std::string name;               // up to 4 characters, Windows-1250
  std::uint16_t code = 0;         // 0..999 when well formed
  std::uint8_t operatorCount = 0;  // as read; RebuildOperators writes operators.size()
  std::uint8_t carried = 0;       // byte 15, carried unchanged
  std::uint32_t blockLength = 0;  // as read; recomputed by RebuildOperators
  std::vector<Operator> operators{};

  friend bool operator==(const Country&, const Country&) = default;
};

// The operator section as the editors and the batch tool hold it: every
// CNTR block, in chain order.
struct OperatorTable {
  std::vector<Country> countries;

  friend bool operator==(const OperatorTable&, const OperatorTable&) = default;
};

}  // namespace kestrix
