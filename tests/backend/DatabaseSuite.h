#pragma once
// The suite that runs on each database: the executable's kind is BACKEND_TEST_KIND, its cases are named
// BACKEND_TEST_INSTANCE/... so both executables can sit side by side in ctest.
#include "TestBackend.h"

namespace backend::test {

class DatabaseTest : public ::testing::TestWithParam<std::string> {
protected:
    TestBackend b{GetParam()};
};

}  // namespace backend::test

#define BACKEND_DATABASE_SUITE(Suite) \
    INSTANTIATE_TEST_SUITE_P(BACKEND_TEST_INSTANCE, Suite, ::testing::Values(std::string(BACKEND_TEST_KIND)))
