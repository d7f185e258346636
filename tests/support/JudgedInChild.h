#pragma once
// A check that needs a process of its own, judged there with gtest's assertions: a gtest death test in the
// "threadsafe" style, whose child starts afresh and runs the check.
//
//   GTEST_FLAG_SET(death_test_style, "threadsafe");
//   EXPECT_EXIT(judgeInChild([] { ...EXPECT_EQ(...)...; }), ::testing::ExitedWithCode(0), "");
//
// A death test's child reports no failure itself, so the child prints its failed assertions on standard error,
// which the parent shows, and exits 1 after any, else 0.
#include <cstdlib>
#include <functional>
#include <iostream>

#include <gtest/gtest.h>

[[noreturn]] inline void judgeInChild(const std::function<void()>& check)
{
    check();
    std::cout << std::flush;
    const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result.total_part_count(); ++i) {
        const ::testing::TestPartResult& part = result.GetTestPartResult(i);
        if (part.failed())
            std::cerr << (part.file_name() ? part.file_name() : "?") << ":" << part.line_number() << ": "
                      << part.message() << "\n";
    }
    std::cerr << std::flush;
    std::_Exit(result.Failed() ? 1 : 0);
}
