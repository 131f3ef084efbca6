#pragma once

// Test cases that run once per phone model are named after the model
// ("Model3310") and print as it, so that every run lists the same readable
// names; without a printer GoogleTest shows a parameter as its raw bytes,
// pointers included.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/PhoneModel.h"

namespace kestrix {

inline void PrintTo(const PhoneModelEntry& entry, std::ostream* out) {
  *out << entry.model << " (" << HyphenatedProductCode(entry) << ")";
}

namespace testing {

// Every entry of the model table, in table order.
inline auto EveryModel() { return ::testing::ValuesIn(PhoneModels().begin(), PhoneModels().end()); }

// The case name of a model, whether the parameter is the table entry or the
// model's name: INSTANTIATE_TEST_SUITE_P(AllModels, Suite, EveryModel(), ModelCaseName()).
struct ModelCaseName {
  std::string operator()(const ::testing::TestParamInfo<PhoneModelEntry>& info) const {
    return "Model" + std::string(info.param.model);
  }
  std::string operator()(const ::testing::TestParamInfo<std::string>& info) const { return "Model" + info.param; }
};

}  // namespace testing
}  // namespace kestrix
