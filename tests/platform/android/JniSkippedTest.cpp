// Built instead of the JNI tests where no JDK was found at configure time.
#include <gtest/gtest.h>

TEST(JniHostTest, SkippedWithoutAJdk) {
  GTEST_SKIP() << "no JDK (javac, JNI) found when the build was configured: JNI tests skipped";
}
