#include "web/logic/transfer.h"

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "core/file_replace.h"
#include "core/regular_file.h"
#include "core/text_format.h"

namespace qb {
namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string t) { return AsciiLower(t); }

std::filesystem::path LocalPath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return std::filesystem::path(path);
}

// ftp://host/path with every path segment escaped; a leading "/" makes the
// path absolute ("%2F"), as the server sees it.
// A server given as an address of its own stands for its host.
std::string ServerHost(std::string server) {
  if (Lower(server.substr(0, 6)) == "ftp://") server.erase(0, 6);
  while (!server.empty() && server.back() == '/') server.pop_back();
  return server;
}

std::string FtpAddress(CURL* easy, const std::string& server, const std::string& remote) {
  std::string address = "ftp://" + server + "/";
  size_t start = 0;
  if (!remote.empty() && remote.front() == '/') {
    address += "%2F";
    start = 1;
  }
  while (start <= remote.size()) {
    size_t slash = remote.find('/', start);
    if (slash == std::string::npos) slash = remote.size();
    const std::string segment = remote.substr(start, slash - start);
    char* escaped = curl_easy_escape(easy, segment.c_str(), static_cast<int>(segment.size()));
    address += escaped ? escaped : "";
    curl_free(escaped);
    if (slash < remote.size()) address += '/';
    start = slash + 1;
  }
  return address;
}

// An address as a list or a person writes it: blanks around it dropped,
// blanks and control characters inside it escaped, as a browser sends them.
std::string RequestAddress(const std::string& address) {
  const size_t first = address.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const size_t last = address.find_last_not_of(" \t");
  std::string out;
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : address.substr(first, last - first + 1)) {
    if (c <= 0x20 || c == 0x7F) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

bool IsWebAddress(const std::string& address) {
  const std::string a = Lower(address.substr(0, 8));
  return a.rfind("http://", 0) == 0 || a.rfind("https://", 0) == 0;
}

bool ParseTransferCommand(const std::string& operation, TransferCommand& command) {
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < operation.size() && operation[i] == ' ') ++i;
  };
  skipBlanks();
  size_t wordEnd = i;
  while (wordEnd < operation.size() && operation[wordEnd] != ' ') ++wordEnd;
  const std::string word = Lower(operation.substr(i, wordEnd - i));
  i = wordEnd;
  auto quoted = [&](std::string& out) {
    skipBlanks();
    if (i >= operation.size() || operation[i] != '"') return false;
    const size_t close = operation.find('"', i + 1);
    if (close == std::string::npos) return false;
    out = operation.substr(i + 1, close - i - 1);
    i = close + 1;
    return !out.empty();
  };
  TransferCommand c;
  if (word == "close") {
    c.verb = TransferCommand::Verb::Close;
  } else if (word == "send" || word == "put" || word == "get") {
    c.verb = word == "get" ? TransferCommand::Verb::Get : TransferCommand::Verb::Send;
    if (!quoted(c.first) || !quoted(c.second)) return false;
  } else {
    return false;
  }
  skipBlanks();
  if (i != operation.size()) return false;
  command = std::move(c);
  return true;
}

namespace {

// ---- the worker

// One connection's worth of libcurl state, driven by a thread of its own.
// Some of libcurl's waits block (an FTP server's answer after a file has
// gone up, the goodbye of a closing connection), so only this thread ever
// touches the multi handle: the caller hands it a job and reads how far it
// got, and never waits for it. A session that is abandoned has its sockets
// shut down, so any wait of libcurl's ends at once; the thread then cleans
// up and ends by itself, holding the session until it has.
struct Job {
  enum class Kind { Fetch, Send, Get } kind = Kind::Fetch;
  std::string address;
  std::string user, password;
  std::string outgoing;
  int timeout = 60;
};

struct Outcome {
  CURLcode result = CURLE_OK;
  long status = 0;
  bool tooLarge = false;
  std::string error;     // libcurl's words, when it gave some
  std::string received;
};

class Session;

// The sessions whose threads still run. At exit each is abandoned and given
// a moment to end, so that none is inside libcurl while libcurl's own exit
// handlers run; the registry itself is never taken down, since a thread may
// still report to it afterwards.
class Workers {
 public:
  static Workers& Get() {
    static Workers* const workers = [] {
      auto* w = new Workers();
      std::atexit([] { Get().AbandonAll(); });
      return w;
    }();
    return *workers;
  }
  void Add(Session* s) {
    std::lock_guard lock(m_);
    live_.insert(s);
  }
  void Remove(Session* s) {
    std::lock_guard lock(m_);
    live_.erase(s);
    cv_.notify_all();
  }
  void AbandonAll();

 private:
  Workers() = default;
  std::mutex m_;
  std::condition_variable cv_;
  std::set<Session*> live_;
};

class Session {
 public:
  static std::shared_ptr<Session> Start() {
    auto s = std::shared_ptr<Session>(new Session());
    s->multi_ = curl_multi_init();
    if (!s->multi_) throw std::runtime_error("The transfer could not be started.");
    Workers::Get().Add(s.get());
    try {
      std::thread([s] { s->Work(); }).detach();
    } catch (...) {
      Workers::Get().Remove(s.get());
      curl_multi_cleanup(s->multi_);
      throw;
    }
    return s;
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void Post(Job job) {
    std::lock_guard lock(m_);
    job_ = std::move(job);
    hasJob_ = true;
    reached_ = 0;
    done_ = false;
    cv_.notify_all();
  }

  // Waits up to ms for news; how far the job got, and its outcome once done.
  bool Poll(int ms, int seen, int& reached, Outcome* outcome) {
    std::unique_lock lock(m_);
    cv_.wait_for(lock, std::chrono::milliseconds(std::max(0, ms)),
                 [&] { return done_ || reached_ > seen; });
    reached = reached_;
    if (!done_) return false;
    *outcome = std::move(outcome_);
    done_ = false;
    return true;
  }

  // No more jobs: the thread closes the connections as a client should
  // (FTP's goodbye) and ends.
  void Retire() {
    std::lock_guard lock(m_);
    retired_ = true;
    cv_.notify_all();
  }

  // Stops at once whatever runs; the thread ends without a goodbye.
  void Abandon() {
    abandoned_ = true;
    {
      std::lock_guard lock(socketsMutex_);
      for (curl_socket_t fd : sockets_) shutdown(fd, SHUT_RDWR);
    }
    Retire();
  }

 private:
  Session() = default;

  void Work() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return hasJob_ || retired_; });
        if (!hasJob_ || abandoned_) break;
        job = std::move(job_);
        hasJob_ = false;
      }
      Outcome outcome = Run(job);
      std::lock_guard lock(m_);
      outcome_ = std::move(outcome);
      done_ = true;
      cv_.notify_all();
    }
    curl_multi_cleanup(multi_);
    multi_ = nullptr;
    Workers::Get().Remove(this);
  }

  void Publish(int state) {
    std::lock_guard lock(m_);
    if (state > reached_) {
      reached_ = state;
      cv_.notify_all();
    }
  }

  struct Running {
    Session* session;
    CURL* easy;
    Outcome* outcome;
    const Job* job;
    size_t sent = 0;
    // Once the request is out: when bytes last moved either way.
    curl_off_t moved = -1;
    std::chrono::steady_clock::time_point lastMoved;
    bool stalled = false;
  };

  static size_t Write(char* data, size_t size, size_t count, void* p) {
    auto* r = static_cast<Running*>(p);
    const size_t n = size * count;
    if (r->outcome->received.size() + n > Transfer::kMaxDocumentBytes) {
      r->outcome->tooLarge = true;
      return 0;
    }
    r->outcome->received.append(data, n);
    return n;
  }

  static size_t Read(char* buffer, size_t size, size_t count, void* p) {
    auto* r = static_cast<Running*>(p);
    const std::string& out = r->job->outgoing;
    const size_t n = std::min(size * count, out.size() - r->sent);
    std::copy_n(out.data() + r->sent, n, buffer);
    r->sent += n;
    return n;
  }

  // Called by libcurl also inside its blocking waits, about once a second:
  // the states reached show meanwhile, and an abandoned job ends there.
  // Nothing moving for the time-out ends the job when it is due, where
  // libcurl's own low-speed check averages over several seconds more.
  static int Progress(void* p, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
    auto* r = static_cast<Running*>(p);
    if (r->session->abandoned_) return 1;
    const int state = Reached(r->easy, *r->outcome);
    r->session->Publish(state);
    if (state < static_cast<int>(TransferState::RequestSent)) return 0;
    const auto now = std::chrono::steady_clock::now();
    if (down + up != r->moved) {
      r->moved = down + up;
      r->lastMoved = now;
    } else if (now - r->lastMoved >= std::chrono::seconds(r->job->timeout)) {
      r->stalled = true;
      return 1;
    }
    return 0;
  }

  static curl_socket_t OpenSocket(void* p, curlsocktype, curl_sockaddr* a) {
    auto* s = static_cast<Session*>(p);
    std::lock_guard lock(s->socketsMutex_);
    if (s->abandoned_) return CURL_SOCKET_BAD;
    const curl_socket_t fd = socket(a->family, a->socktype | SOCK_CLOEXEC, a->protocol);
    if (fd != CURL_SOCKET_BAD) s->sockets_.insert(fd);
    return fd;
  }

  // Closed under the lock, so Abandon never shuts down a number that has
  // meanwhile been given to another file.
  static int CloseSocket(void* p, curl_socket_t fd) {
    auto* s = static_cast<Session*>(p);
    std::lock_guard lock(s->socketsMutex_);
    s->sockets_.erase(fd);
    return close(fd);
  }

  Outcome Run(const Job& job) {
    Outcome outcome;
    CURL* easy = curl_easy_init();
    if (!easy) {
      outcome.result = CURLE_OUT_OF_MEMORY;
      return outcome;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Running running{this, easy, &outcome, &job, 0, -1, {}, false};
    Configure(easy, job, running, errorBuffer);
    curl_multi_add_handle(multi_, easy);
    bool finished = false;
    while (!finished) {
      if (abandoned_) {
        outcome.result = CURLE_ABORTED_BY_CALLBACK;
        break;
      }
      int stillRunning = 0;
      curl_multi_perform(multi_, &stillRunning);
      Publish(Reached(easy, outcome));
      int queued = 0;
      while (CURLMsg* m = curl_multi_info_read(multi_, &queued)) {
        if (m->msg == CURLMSG_DONE && m->easy_handle == easy) {
          outcome.result = m->data.result;
          finished = true;
        }
      }
      if (!finished) curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
    }
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &outcome.status);
    outcome.error = errorBuffer;
    if (running.stalled && outcome.result == CURLE_ABORTED_BY_CALLBACK)
      outcome.result = CURLE_OPERATION_TIMEDOUT;
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    return outcome;
  }

  void Configure(CURL* easy, const Job& job, Running& running, char* errorBuffer) {
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_URL, job.address.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.timeout));
    // Nothing arriving for the time-out ends it; a slow but steady transfer goes on.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(job.timeout));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Session::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &running);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Session::Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &running);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &Session::OpenSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &Session::CloseSocket);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
    if (job.kind == Job::Kind::Fetch) {
      curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
      curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
      curl_easy_setopt(easy, CURLOPT_USERAGENT, "QuorvelBrakkon");
      return;
    }
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(easy, CURLOPT_USERNAME, job.user.c_str());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, job.password.c_str());
    // Encrypted when the server offers it, so the password is not sent in the clear.
    curl_easy_setopt(easy, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(job.timeout));
    curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    if (job.kind == Job::Kind::Send) {
      curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
      curl_easy_setopt(easy, CURLOPT_READFUNCTION, &Session::Read);
      curl_easy_setopt(easy, CURLOPT_READDATA, &running);
      curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE,
                       static_cast<curl_off_t>(job.outgoing.size()));
    }
  }

  // The states the transfer has reached so far.
  static int Reached(CURL* easy, const Outcome& outcome) {
    curl_off_t lookup = 0, connect = 0, pretransfer = 0, firstByte = 0;
    curl_easy_getinfo(easy, CURLINFO_NAMELOOKUP_TIME_T, &lookup);
    curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connect);
    curl_easy_getinfo(easy, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
    curl_easy_getinfo(easy, CURLINFO_STARTTRANSFER_TIME_T, &firstByte);
    int state = 1;
    if (lookup > 0 || connect > 0 || pretransfer > 0) state = 3;
    if (connect > 0 || pretransfer > 0) state = 5;
    if (pretransfer > 0) state = 6;
    if (firstByte > 0 || !outcome.received.empty()) state = 7;
    return state;
  }

  CURLM* multi_ = nullptr;  // the thread's alone
  std::atomic<bool> abandoned_{false};

  std::mutex m_;
  std::condition_variable cv_;
  Job job_;
  bool hasJob_ = false;
  bool retired_ = false;
  int reached_ = 0;
  bool done_ = false;
  Outcome outcome_;

  std::mutex socketsMutex_;
  std::set<curl_socket_t> sockets_;
};

void Workers::AbandonAll() {
  std::unique_lock lock(m_);
  for (Session* s : live_) s->Abandon();
  cv_.wait_for(lock, std::chrono::seconds(2), [&] { return live_.empty(); });
}

}  // namespace

// ---- the client

struct Transfer::Impl {
  using Kind = Job::Kind;

  std::shared_ptr<Session> session;  // made for the first job, until CLOSE or a change of server
  Kind kind = Kind::Fetch;
  bool running = false;  // a job of the session's is under way
  int run = 0;  // counts starts, so a handler that starts anew is noticed
  std::filesystem::path getTarget;
  int reached = 0;  // highest of states 1..8 reported for this run

  // Reported on the next pump: a command that failed before it started, or
  // the two states of a CLOSE without a connection.
  bool failPending = false;
  bool closePending = false;

  bool lastFailed = false;
  bool lastTimedOut = false;
  bool lastNotFound = false;
  bool lastCancelled = false;
  long lastStatus = 0;
  std::string lastError;
  std::string lastBody;

  int timeout = 60;
  std::string server, user, password;
  StateHandler onState;
  IdleHandler onIdle;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  Impl() {
    GlobalInit();
    // Made after libcurl's set-up, so its exit handler runs before libcurl's.
    Workers::Get();
  }
  ~Impl() {
    *alive = false;
    if (running)
      Abandon();
    else
      Retire();
  }

  bool Busy() const { return running || failPending; }

  // Reports a state; false when the handler ended this run (or the client).
  bool Emit(TransferState s) {
    if (!onState) return true;
    auto token = alive;
    const int mine = run;
    StateHandler handler = onState;
    handler(s);
    return *token && run == mine;
  }

  // States 1..upTo in order, each once.
  bool Reach(int upTo) {
    while (reached < upTo) {
      ++reached;
      if (!Emit(static_cast<TransferState>(reached))) return false;
    }
    return true;
  }

  // The session's thread goes on alone and ends by itself.
  void Abandon() {
    running = false;
    if (session) session->Abandon();
    session.reset();
  }
  void Retire() {
    if (session) session->Retire();
    session.reset();
  }

  void BeginRun() {
    ++run;
    reached = 0;
    lastFailed = false;
    lastTimedOut = false;
    lastNotFound = false;
    lastCancelled = false;
    lastStatus = 0;
    lastError.clear();
    lastBody.clear();
  }

  void Start(Kind k, const std::string& address, std::string outgoing = {}) {
    if (!session) session = Session::Start();
    kind = k;
    Job job;
    job.kind = k;
    job.address = address;
    job.user = user;
    job.password = password;
    job.outgoing = std::move(outgoing);
    job.timeout = timeout;
    session->Post(std::move(job));
    running = true;
  }

  void Finish(Outcome o) {
    const long status = o.status;
    bool ok = o.result == CURLE_OK;
    std::string error;
    if (!ok) {
      if (o.result == CURLE_OPERATION_TIMEDOUT) {
        lastTimedOut = true;
        error = "The server did not answer within " + std::to_string(timeout) + " seconds.";
      } else if (o.result == CURLE_REMOTE_FILE_NOT_FOUND) {
        lastNotFound = true;
        error = !o.error.empty() ? o.error : curl_easy_strerror(o.result);
      } else if (o.tooLarge) {
        error = "The file is larger than the program accepts.";
      } else {
        error = !o.error.empty() ? o.error : curl_easy_strerror(o.result);
      }
    } else if (kind == Kind::Fetch && (status < 200 || status > 299)) {
      ok = false;
      error = "The server answered with status " + std::to_string(status) + ".";
    }
    if (ok && kind == Kind::Get) {
      if (std::error_code ec = ReplaceFileContents(getTarget, o.received)) {
        ok = false;
        error = "The file " + getTarget.string() + " could not be written: " + ec.message();
      }
    }
    lastStatus = status;
    lastFailed = !ok;
    lastError = error;
    if (ok && kind == Kind::Fetch) lastBody = std::move(o.received);
    if (status > 0 && !Reach(8)) return;
    if (ok) {
      if (!Reach(8)) return;
      Emit(TransferState::ResponseCompleted);
    } else {
      Emit(TransferState::Error);
    }
  }

  void Pump(int waitMs) {
    if (failPending) {
      failPending = false;
      Emit(TransferState::Error);
      return;
    }
    if (closePending) {
      closePending = false;
      if (!Emit(TransferState::Disconnecting)) return;
      Emit(TransferState::Disconnected);
      return;
    }
    if (!running) return;
    const int mine = run;
    int got = 0;
    Outcome outcome;
    const bool done = session->Poll(waitMs, reached, got, &outcome);
    if (!Reach(got) || run != mine) return;
    if (!done) return;
    running = false;
    Finish(std::move(outcome));
  }

  void FailBeforeStart(std::string why) {
    lastFailed = true;
    lastError = std::move(why);
    failPending = true;
  }
};

Transfer::Transfer() : impl_(std::make_unique<Impl>()) {}
Transfer::~Transfer() = default;

void Transfer::SetRequestTimeout(int seconds) { impl_->timeout = std::max(1, seconds); }
int Transfer::RequestTimeout() const { return impl_->timeout; }
void Transfer::SetStateHandler(StateHandler handler) { impl_->onState = std::move(handler); }
void Transfer::SetIdleHandler(IdleHandler handler) { impl_->onIdle = std::move(handler); }

FetchResult Transfer::Fetch(const std::string& address) {
  Impl& d = *impl_;
  if (d.Busy()) throw std::logic_error("Still executing last request");
  if (d.closePending) d.Pump(0);
  d.BeginRun();
  const std::string request = RequestAddress(address);
  if (!IsWebAddress(request)) {
    d.FailBeforeStart("Only http and https addresses can be fetched: " + address);
  } else {
    d.Start(Impl::Kind::Fetch, request);
  }
  auto token = d.alive;
  const int mine = d.run;
  while (d.run == mine && d.Busy()) {
    d.Pump(50);
    if (!*token) return FetchResult{false, {}, 0, false, true, "Cancelled"};
    if (d.run == mine && d.Busy() && d.onIdle) {
      IdleHandler idle = d.onIdle;
      idle();
      if (!*token) return FetchResult{false, {}, 0, false, true, "Cancelled"};
    }
  }
  FetchResult r;
  r.ok = !d.lastFailed && !d.lastCancelled;
  r.body = std::move(d.lastBody);
  r.status = d.lastStatus;
  r.timedOut = d.lastTimedOut;
  r.cancelled = d.lastCancelled;
  r.error = d.lastError;
  return r;
}

void Transfer::Reconnect() {
  Cancel();
  impl_->Retire();
}

void Transfer::SetServer(const std::string& address) {
  const std::string host = ServerHost(address);
  if (host != impl_->server) Reconnect();
  impl_->server = host;
}
void Transfer::SetUserName(const std::string& user) {
  if (user != impl_->user) Reconnect();
  impl_->user = user;
}
void Transfer::SetPassword(const std::string& password) {
  if (password != impl_->password) Reconnect();
  impl_->password = password;
}

void Transfer::Execute(const std::string& operation) {
  Impl& d = *impl_;
  TransferCommand c;
  if (!ParseTransferCommand(operation, c))
    throw std::invalid_argument("Not a file-transfer command: " + operation);
  if (d.Busy()) throw std::logic_error("Still executing last request");
  if (d.closePending) d.Pump(0);
  d.BeginRun();
  switch (c.verb) {
    case TransferCommand::Verb::Close:
      // The session says goodbye to the server on its own time.
      d.Retire();
      d.closePending = true;
      return;
    case TransferCommand::Verb::Send: {
      // Only a regular file: a pipe would hold the program up for good.
      std::string outgoing;
      if (const std::error_code ec = ReadRegularFile(LocalPath(c.first).string(), outgoing))
        return d.FailBeforeStart("The file " + c.first + " could not be read: " + ec.message() + ".");
      d.Start(Impl::Kind::Send, FtpAddress(nullptr, d.server, c.second), std::move(outgoing));
      return;
    }
    case TransferCommand::Verb::Get:
      d.getTarget = LocalPath(c.second);
      d.Start(Impl::Kind::Get, FtpAddress(nullptr, d.server, c.first));
      return;
  }
}

bool Transfer::StillExecuting() {
  impl_->Pump(10);
  return impl_->Busy() || impl_->closePending;
}

void Transfer::Pump(int waitMs) { impl_->Pump(waitMs); }

void Transfer::Cancel() {
  Impl& d = *impl_;
  if (!d.Busy()) return;
  // Whatever libcurl waits for, the caller does not: the session is left
  // to end by itself and the next command makes a new connection.
  if (d.running) d.Abandon();
  d.failPending = false;
  d.closePending = false;
  d.lastFailed = true;
  d.lastCancelled = true;
  d.lastError = "Cancelled";
  ++d.run;
}

bool Transfer::LastFailed() const { return impl_->lastFailed; }
bool Transfer::LastTimedOut() const { return impl_->lastTimedOut; }
bool Transfer::LastNotFound() const { return impl_->lastNotFound; }
const std::string& Transfer::LastError() const { return impl_->lastError; }

}  // namespace qb
