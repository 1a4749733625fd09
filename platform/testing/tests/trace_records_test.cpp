// Reading trace lines back: handles, plain and quoted values with their escapes, repeated
// fields, and lines without a handle.
#include "platform/testing/trace_records.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

TEST(TraceRecords, FieldsHandlesQuotesAndRepeats) {
  TraceRecord r = ParseTraceLine(
      "process-start program=\"/bin/a b\" arg=\"x \\\"y\\\"\" arg=\"tab\\there\\x01\" "
      "result=started");
  EXPECT_EQ(r.kind, "process-start");
  EXPECT_EQ(r.handle, "");
  EXPECT_EQ(r.Get("program"), "/bin/a b");
  EXPECT_EQ(r.All("arg"), (std::vector<std::string>{"x \"y\"", "tab\there\x01"}));
  EXPECT_EQ(r.Get("result"), "started");
  EXPECT_FALSE(r.Has("directory"));

  TraceRecord w = ParseTraceLine("window 0x0012 z=0 caption=\"C:\\\\ [A=B]\" rect=0,0,10,20");
  EXPECT_EQ(w.handle, "0x0012");
  EXPECT_EQ(w.Get("caption"), "C:\\ [A=B]");
  EXPECT_EQ(w.Get("rect"), "0,0,10,20");

  TraceRecord e = ParseTraceLine("end");
  EXPECT_EQ(e.kind, "end");
  EXPECT_TRUE(e.fields.empty());
}

}  // namespace
}  // namespace platform::testing
