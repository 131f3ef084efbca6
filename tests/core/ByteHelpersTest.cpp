#include <gtest/gtest.h>
#include "core/DemoImage.h"
TEST(Smoke, Demo) {
  auto image = kestrix::MakeDemoImage({});
  ASSERT_TRUE(image.ok()) << image.message();
}
