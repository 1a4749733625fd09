// The requests a second instance sends the first: what is sent reads back the same, a request
// is complete only when all of it is there, and garbage is refused.
#include "platform/runtime/instance_protocol.h"

#include <gtest/gtest.h>

#include "platform/user/user.h"

namespace platform::runtime {
namespace {

// An absent name and an empty one are different requests: nullopt leaves the name out, "" is a
// name of no characters.
InstanceRequest Find(std::optional<std::string> cls, std::optional<std::string> name) {
  InstanceRequest r;
  r.op = InstanceOp::kFind;
  r.className = std::move(cls);
  r.windowName = std::move(name);
  return r;
}

InstanceRequest Post(WORD hwnd, WORD message, WORD wParam, int32_t lParam) {
  InstanceRequest r;
  r.op = InstanceOp::kPost;
  r.hwnd = hwnd;
  r.message = message;
  r.wParam = wParam;
  r.lParam = lParam;
  return r;
}

InstanceRequest Atom(std::string name) {
  InstanceRequest r;
  r.op = InstanceOp::kAddAtom;
  r.atomName = std::move(name);
  return r;
}

TEST(InstanceProtocol, RequestsReadBackOnlyWhenWhole) {
  // Names of 255 characters are the longest accepted; 256 is refused in the test below. The
  // negative lParam and the bytes above 0x7F would show a lost sign or a changed character.
  const InstanceRequest requests[] = {Find("qrxkadu", std::nullopt),
                                      Find(std::nullopt, "Caf\xE9 \"x\""),
                                      Find("a", ""),
                                      Find(std::string(255, 'n'), std::nullopt),
                                      Post(0x1234, WM_USER, 0xFFFF, -2),
                                      Post(7, 0xC001, 0, 0x7FFFFFFF),
                                      Atom("D:\\DOCS\\CAF\xC9"),
                                      Atom(std::string(255, 'a'))};
  for (const InstanceRequest& request : requests) {
    std::vector<uint8_t> bytes = EncodeInstanceRequest(request);
    ASSERT_FALSE(bytes.empty());
    InstanceRequest back;
    // Runs over each proper prefix, from no bytes to one short of the whole, so a cut at any point
    // must ask for more.
    for (size_t n = 0; n < bytes.size(); ++n) {
      EXPECT_EQ(ParseInstanceRequest(std::span(bytes).first(n), back), ParseState::kIncomplete)
          << n;
    }
    ASSERT_EQ(ParseInstanceRequest(bytes, back), ParseState::kComplete);
    // The incomplete parses above were given the same object, so fields this operation does not
    // use must still equal their defaults.
    EXPECT_EQ(back.op, request.op);
    EXPECT_EQ(back.className, request.className);
    EXPECT_EQ(back.windowName, request.windowName);
    EXPECT_EQ(back.hwnd, request.hwnd);
    EXPECT_EQ(back.message, request.message);
    EXPECT_EQ(back.wParam, request.wParam);
    EXPECT_EQ(back.lParam, request.lParam);
    EXPECT_EQ(back.atomName, request.atomName);
  }
}

TEST(InstanceProtocol, GarbageAndUnsafeRequestsAreRefused) {
  std::vector<uint8_t> find = EncodeInstanceRequest(Find("cls", "name"));
  std::vector<uint8_t> post = EncodeInstanceRequest(Post(5, WM_USER, 0, 0));
  // Takes the bytes by value, so the valid originals stay whole for the other rows and calls can
  // be nested to change two bytes.
  auto with = [](std::vector<uint8_t> bytes, size_t at, uint8_t value) {
    bytes[at] = value;
    return bytes;
  };
  std::vector<uint8_t> longer = find;
  longer.push_back(0);
  std::vector<uint8_t> zeroInName = find;
  zeroInName[8] = 0;  // inside "cls"
  std::vector<uint8_t> atom = EncodeInstanceRequest(Atom("E:\\"));
  std::vector<uint8_t> atomLonger = atom;
  atomLonger.push_back('x');
  // In a post, bytes 5 and 6 hold the window and 7 and 8 the message, low byte first: WM_CLOSE
  // followed by 0 gives a message below WM_USER. In an atom request, byte 5 is the length of the
  // name.
  const std::vector<uint8_t> bad[] = {
      with(find, 0, 'X'),   // not ours
      with(find, 3, 2),     // another version
      with(find, 4, 9),     // no such request
      with(find, 5, 0x84),  // unknown flags
      longer,
      zeroInName,
      with(with(post, 7, static_cast<uint8_t>(WM_CLOSE)), 8, 0),  // a system message
      with(post, 5, 0),  // no window (with the high byte 0)
      with(atom, 5, 0),  // an empty atom name
      with(atom, 7, 0),  // a zero in it
      atomLonger,
      std::vector<uint8_t>(kMaxInstanceRequest + 1, 'K'),
  };
  for (const std::vector<uint8_t>& bytes : bad) {
    InstanceRequest out;
    // kIncomplete would not do here, since it says that more bytes could still complete the
    // request.
    EXPECT_EQ(ParseInstanceRequest(bytes, out), ParseState::kBad);
  }
  // The encoder reports a refusal as an empty vector, under the same limits: one character over
  // 255, a message below WM_USER, an atom without a name.
  EXPECT_TRUE(EncodeInstanceRequest(Find(std::string(256, 'n'), std::nullopt)).empty());
  EXPECT_TRUE(EncodeInstanceRequest(Post(5, WM_SETTEXT, 0, 0)).empty());
  EXPECT_TRUE(EncodeInstanceRequest(Atom("")).empty());
  EXPECT_TRUE(EncodeInstanceRequest(Atom(std::string(256, 'a'))).empty());
}

}  // namespace
}  // namespace platform::runtime
