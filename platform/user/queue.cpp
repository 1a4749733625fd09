// The message queue: posted messages, the quit flag, input made from host events, WM_PAINT from
// update regions, WM_TIMER from due timers, in that order; the idle wait on the backend; sending,
// posting, dispatching and translating.
#include <atomic>
#include <chrono>
#include <deque>
#include <thread>
#include <vector>

#include "platform/gdi/gdi_internal.h"
#include "platform/kernel/ansi.h"
#include "platform/user/caret.h"
#include "platform/user/foreign_windows.h"
#include "platform/user/hooks.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/painting.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_tree.h"

namespace platform::user {

namespace {

struct Timer {
  HWND hwnd{};
  UINT id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  uint64_t due = 0;  // ms on the message clock
};

struct MessageQueue {
  std::deque<MSG> posted;
  std::deque<InputEvent> raw;  // host input not yet made into messages
  std::deque<MSG> inputReady;  // input made into messages, not yet taken (filtered peeks)
  bool quitPending = false;
  int quitCode = 0;
  std::vector<Timer> timers;
  UINT nextTimerId = 1;
  MSG last;  // the last message got, for GetMessagePos, GetMessageTime
  int asyncPollsWithoutInput = 0;
  uint64_t clockOffset = 0;  // tests move the clock forward
  UINT doubleClickTime = 500;
  Region caretPresented;  // where the last present showed the caret
};

MessageQueue& Queue() {
  static MessageQueue queue;
  return queue;
}

uint64_t SteadyMs() {
  static const auto start = std::chrono::steady_clock::now();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - start)
                                   .count());
}

struct QueueService {
  QueueServiceHook hook = nullptr;
  bool running = false;
};

QueueService& Service() {
  static QueueService service;
  return service;
}

// Set by WakeQueueService from any thread, taken by the message loop's thread.
std::atomic<bool>& ServiceWanted() {
  static std::atomic<bool> wanted{false};
  return wanted;
}

// Gives the service hook its turn when another thread asked for it.
void RunQueueService() {
  QueueService& q = Service();
  if (!q.hook || q.running || !ServiceWanted().exchange(false)) return;
  q.running = true;
  q.hook();
  q.running = false;
}

// Waits on the host as PumpHost does; a wake for the service hook ends the backend's wait, the
// hook runs, and the wait goes on for what is left of it. The message loop's wait (idle) ends
// early when the service posted a message; a modal loop's wait is for host input only.
bool WaitForHost(int timeoutMs, bool idle) {
  if (!Service().hook || timeoutMs == 0) return PumpHost(timeoutMs);
  const uint64_t start = SteadyMs();
  for (;;) {
    int left = timeoutMs;
    if (timeoutMs > 0) {
      uint64_t spent = SteadyMs() - start;
      if (spent >= static_cast<uint64_t>(timeoutMs)) return false;
      left = static_cast<int>(timeoutMs - spent);
    }
    if (PumpHost(left)) return true;
    RunQueueService();
    if (idle && !Queue().posted.empty()) return false;
  }
}

void Accept(const InputEvent& ev) {
  MessageQueue& s = Queue();
  NotePhysicalInput(ev);
  if (ev.kind == InputKind::kMouseMove && !s.raw.empty() &&
      s.raw.back().kind == InputKind::kMouseMove) {
    s.raw.back() = ev;  // only the latest position of a run of moves matters
    return;
  }
  s.raw.push_back(ev);
}

// Set by RequestHostQuit (a signal handler among others), taken by the message loop's thread.
std::atomic<bool>& HostQuitWanted() {
  static std::atomic<bool> wanted{false};
  static_assert(std::atomic<bool>::is_always_lock_free);
  return wanted;
}

// The quit asked for from outside, as the host's own quit event, once.
bool TakeHostQuitRequest() {
  if (!HostQuitWanted().exchange(false)) return false;
  InputEvent quit;
  quit.kind = InputKind::kQuit;
  Accept(quit);
  return true;
}

struct Filter {
  HWND hwnd{};
  UINT min = 0, max = 0;
  bool Matches(const MSG& m) const {
    if (hwnd != HWND{} && m.hwnd != hwnd) return false;
    return InRange(m.message);
  }
  bool InRange(UINT message) const {
    if (min == 0 && max == 0) return true;
    return message >= min && message <= max;
  }
};

void Stamp(MSG& m) {
  m.time = static_cast<DWORD>(NowMs());
  m.pt = CursorPosition();
}

bool TakeDueTimer(const Filter& f, bool remove, MSG& out) {
  MessageQueue& s = Queue();
  if (!f.InRange(WM_TIMER)) return false;
  uint64_t now = NowMs();
  Timer* best = nullptr;
  for (Timer& t : s.timers) {
    if (t.due > now) continue;
    if (f.hwnd != HWND{} && t.hwnd != f.hwnd) continue;
    if (!best || t.due < best->due) best = &t;
  }
  if (!best) return false;
  out = MSG{};
  out.hwnd = best->hwnd;
  out.message = WM_TIMER;
  out.wParam = static_cast<WPARAM>(best->id);
  out.lParam = reinterpret_cast<LPARAM>(best->proc);
  Stamp(out);
  if (remove) best->due = now + best->elapse;
  return true;
}

// A posted message, else the quit the queue holds. Both are looked at again after every host
// event turned into messages: making them sends messages (a click activates, the host's quit
// asks every window whether the session may end), and what those handlers post or the quit
// they ask for comes before the rest of the input.
bool TakePostedOrQuit(MSG& out, const Filter& f, bool remove) {
  MessageQueue& s = Queue();
  for (auto it = s.posted.begin(); it != s.posted.end(); ++it) {
    if (!f.Matches(*it)) continue;
    out = *it;
    if (remove) s.posted.erase(it);
    return true;
  }
  if (s.quitPending && f.InRange(WM_QUIT)) {
    out = MSG{};
    out.message = WM_QUIT;
    out.wParam = static_cast<WPARAM>(s.quitCode);
    Stamp(out);
    if (remove) s.quitPending = false;
    return true;
  }
  return false;
}

bool Retrieve(MSG& out, const Filter& f, bool remove) {
  MessageQueue& s = Queue();
  PaintScreenOnce();
  PumpHost(0);
  if (TakePostedOrQuit(out, f, remove)) return true;
  for (;;) {
    for (auto it = s.inputReady.begin(); it != s.inputReady.end(); ++it) {
      if (!f.Matches(*it)) continue;
      out = *it;
      if (remove) s.inputReady.erase(it);
      return true;
    }
    if (s.raw.empty()) break;
    InputEvent ev = std::move(s.raw.front());
    s.raw.pop_front();
    for (MSG& m : MakeInputMessages(ev)) s.inputReady.push_back(m);
    if (TakePostedOrQuit(out, f, remove)) return true;
  }
  if (f.InRange(WM_PAINT) || f.InRange(WM_PAINTICON)) {
    MSG paint;
    if (FindPaintMessage(f.hwnd, paint) && f.InRange(paint.message)) {
      out = paint;
      Stamp(out);
      return true;
    }
  }
  return TakeDueTimer(f, remove, out);
}

// How long the idle wait may last: until the next timer or the caret's next blink (when there
// is a screen to show it), or without limit.
int IdleTimeout(bool shown) {
  const MessageQueue& s = Queue();
  uint64_t now = NowMs();
  int caret = shown ? CaretTimeout(now) : -1;
  if (s.timers.empty()) return caret;
  uint64_t next = UINT64_MAX;
  for (const Timer& t : s.timers) next = std::min(next, t.due);
  if (next <= now) return 0;
  uint64_t wait = std::min<uint64_t>(next - now, 0x7FFFFFFF);
  if (caret >= 0) wait = std::min<uint64_t>(wait, static_cast<uint64_t>(caret));
  return static_cast<int>(wait);
}

// Nothing to do: show the screen and wait for the host or the next timer. Without a backend
// nothing can ever arrive, so the session ends as if the host window were closed.
void IdleWait() {
  int timeout = IdleTimeout(HasActiveBackend());
  if (HasActiveBackend()) {
    WaitForHost(timeout, true);
    return;
  }
  if (timeout >= 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeout));
    return;
  }
  InputEvent quit;
  quit.kind = InputKind::kQuit;
  Queue().raw.push_back(quit);
}

void Remember(const MSG& m) {
  MessageQueue& s = Queue();
  s.last = m;
  s.asyncPollsWithoutInput = 0;
}

}  // namespace

void ResetQueue() {
  Queue() = MessageQueue{};
  HostQuitWanted() = false;
}

bool QuitPending() {
  return Queue().quitPending;
}

void ForgetWindowMessages(HWND hwnd) {
  MessageQueue& s = Queue();
  std::erase_if(s.timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
  std::erase_if(s.posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
  std::erase_if(s.inputReady, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

uint64_t NowMs() {
  return SteadyMs() + Queue().clockOffset;
}

void Present() {
  if (!HasActiveBackend()) return;
  MessageQueue& s = Queue();
  Region damage = gdi::TakeScreenDamage();
  uint64_t now = NowMs();
  // The caret is in the picture only while it is handed over; where it was shown last time is
  // shown again without it.
  Region caret = CaretShownArea(now);
  damage.Add(s.caretPresented);
  damage.Add(caret);
  s.caretPresented = caret;
  if (damage.IsEmpty()) return;
  InvertCaret(caret, now);
  ActiveBackend().Present(gdi::Screen(), damage);
  InvertCaret(caret, now);
}

bool PumpHost(int timeoutMs) {
  RunQueueService();
  if (!HasActiveBackend()) return false;
  Backend& backend = ActiveBackend();
  bool got = TakeHostQuitRequest();
  InputEvent ev;
  if (timeoutMs != 0 && !got) {
    Present();
    if (backend.NextEvent(ev, timeoutMs)) {
      Accept(ev);
      got = true;
    }
  }
  while (backend.NextEvent(ev, 0)) {
    Accept(ev);
    got = true;
  }
  return TakeHostQuitRequest() || got;
}

void PumpForPolling() {
  MessageQueue& s = Queue();
  if (PumpHost(0)) {
    s.asyncPollsWithoutInput = 0;
    return;
  }
  if (++s.asyncPollsWithoutInput >= 2) {
    if (PumpHost(kBusyPollMs)) s.asyncPollsWithoutInput = 0;
  }
}

bool NextHostEvent(InputEvent& ev, int timeoutMs) {
  MessageQueue& s = Queue();
  if (s.raw.empty()) WaitForHost(timeoutMs, false);
  if (s.raw.empty()) return false;
  ev = std::move(s.raw.front());
  s.raw.pop_front();
  NoteLogicalInput(ev);
  return true;
}

void UngetHostEvent(const InputEvent& ev) {
  Queue().raw.push_front(ev);
}

void PresentScreen() {
  Present();
}

void SetQueueServiceHook(QueueServiceHook hook) {
  Service().hook = hook;
  ServiceWanted() = false;
}

void WakeQueueService() {
  ServiceWanted() = true;
  WakeActiveBackend();
}

void RequestHostQuit() {
  HostQuitWanted() = true;
}

void AdvanceClockForTests(uint64_t ms) {
  Queue().clockOffset += ms;
}

}  // namespace platform::user

using namespace platform::user;

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    std::vector<HWND> tops = ChildList(HWND{});
    for (HWND h : tops) {
      if (Find(h)) SendMessage(h, msg, wParam, lParam);
    }
    return 0;
  }
  Window* w = Find(hwnd);
  if (!w || !w->proc) return 0;
  return w->proc(hwnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MessageQueue& s = Queue();
  MSG m;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = static_cast<DWORD>(NowMs());
  m.pt = CursorPosition();
  if (hwnd == HWND_BROADCAST) {
    for (HWND h : ChildList(HWND{})) {
      m.hwnd = h;
      s.posted.push_back(m);
    }
    return TRUE;
  }
  if (hwnd != HWND{} && !Find(hwnd)) return PostToForeignWindow(hwnd, msg, wParam, lParam);
  m.hwnd = hwnd;
  if (msg == WM_DROPFILES) {
    if (DropPostedObserver observer = CurrentDropPostedObserver()) observer(hwnd, wParam);
  }
  s.posted.push_back(m);
  return TRUE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT min, UINT max) {
  if (!msg) return FALSE;
  Filter f{hwnd, min, max};
  for (;;) {
    if (Retrieve(*msg, f, true)) {
      Remember(*msg);
      return msg->message != WM_QUIT;
    }
    IdleWait();
  }
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT min, UINT max, UINT flags) {
  if (!msg) return FALSE;
  Filter f{hwnd, min, max};
  if (!Retrieve(*msg, f, (flags & PM_REMOVE) != 0)) return FALSE;
  Remember(*msg);
  return TRUE;
}

void WaitMessage() {
  MSG m;
  if (Retrieve(m, Filter{}, false)) return;
  IdleWait();
}

BOOL InSendMessage() {
  return FALSE;
}

void ReplyMessage(LRESULT) {}

DWORD GetMessagePos() {
  const MSG& m = Queue().last;
  return static_cast<DWORD>(
      MAKELONG(static_cast<WORD>(static_cast<int16_t>(m.pt.x)), static_cast<WORD>(m.pt.y)));
}

LONG GetMessageTime() {
  return static_cast<LONG>(Queue().last.time);
}

void PostQuitMessage(int exitCode) {
  MessageQueue& s = Queue();
  s.quitPending = true;
  s.quitCode = exitCode;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  if (!Find(msg->hwnd)) return 0;
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  return proc(hwnd, msg, wParam, lParam);
}

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc) {
  MessageQueue& s = Queue();
  if (hwnd != HWND{} && !Find(hwnd)) return 0;
  if (hwnd == HWND{}) {
    id = s.nextTimerId++;
    if (s.nextTimerId == 0) s.nextTimerId = 1;
  }
  elapse = std::max<UINT>(elapse, 1);
  for (Timer& t : s.timers) {
    if (t.hwnd == hwnd && t.id == id) {
      t.elapse = elapse;
      t.proc = proc;
      t.due = NowMs() + elapse;
      return id == 0 ? 1 : id;
    }
  }
  s.timers.push_back(Timer{hwnd, id, elapse, proc, NowMs() + elapse});
  return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  MessageQueue& s = Queue();
  size_t before = s.timers.size();
  std::erase_if(s.timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  // A WM_TIMER already taken but not yet handled stays; nothing else of the timer remains.
  return s.timers.size() != before ? TRUE : FALSE;
}

DWORD GetTickCount() {
  return static_cast<DWORD>(NowMs());
}

DWORD GetCurrentTime() {
  return GetTickCount();
}

UINT GetDoubleClickTime() {
  return Queue().doubleClickTime;
}

void SetDoubleClickTime(UINT ms) {
  Queue().doubleClickTime = ms == 0 ? 500 : ms;
}
