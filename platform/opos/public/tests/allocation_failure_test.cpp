// Memory that runs short while a C function works: the function answers 111 with nothing half
// made, never an exception out of C. The program's operator new (which the library uses too)
// fails on demand here.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "fixture/service_environment.h"
#include "fixture/test_service.h"
#include "korvel/opos/fiscal_printer.h"

namespace {

std::atomic<bool> short_of_memory{false};

}  // namespace

void* operator new(std::size_t size) {
    if (short_of_memory) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace korvel::opos {
namespace {

constexpr char kDevice[] = "RecordingPrinter";

[[maybe_unused]] auto* environment = ::testing::AddGlobalTestEnvironment(
    new testing::ServiceEnvironment({{std::string(kDevice), testing::kRecordingServiceProgId}}));

TEST(AllocationFailure, CreateAnswers111AndGivesNoHandle) {
    korvel_fp* fp = reinterpret_cast<korvel_fp*>(&short_of_memory);
    short_of_memory = true;
    const int32_t answer = korvel_fp_create(&fp);
    short_of_memory = false;
    EXPECT_EQ(answer, 111);
    EXPECT_EQ(fp, nullptr);
}

TEST(AllocationFailure, ACallAnswers111AndTheHandleGoesOn) {
    korvel_fp* fp = nullptr;
    ASSERT_EQ(korvel_fp_create(&fp), 0);
    ASSERT_EQ(korvel_fp_open(fp, kDevice), 0);
    int32_t data = 1;
    char* text = nullptr;
    short_of_memory = true;
    const int32_t answer = korvel_fp_direct_io(fp, 5, &data, "some text that does not fit in place", &text);
    short_of_memory = false;
    EXPECT_EQ(answer, 111);
    EXPECT_EQ(text, nullptr);
    int32_t code = 0;
    char* why = nullptr;
    EXPECT_EQ(korvel_fp_last_error(fp, &code, &why), 0);
    EXPECT_EQ(code, 111);
    EXPECT_STREQ(why, "memory ran short");
    korvel_fp_free(why);
    EXPECT_EQ(korvel_fp_direct_io(fp, 5, &data, "again", &text), 209) << "the handle still works";
    EXPECT_STREQ(text, "<again>");
    korvel_fp_free(text);
    korvel_fp_destroy(fp);
}

}  // namespace
}  // namespace korvel::opos
