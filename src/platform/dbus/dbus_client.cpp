// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dbus/dbus_client.h"

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quelvard {
namespace {

// A write the socket did not take whole is retried this often until it has gone.
constexpr int kWriteRetryMs = 10;

// sd-bus getters give null for an absent field; that becomes an empty text.
std::string Text(const char* s) { return s == nullptr ? std::string() : std::string(s); }

// sd-bus returns negative errno values, so r is negated for strerror; -ECONNREFUSED gives "what:
// Connection refused".
std::string Reason(const char* what, int r) { return std::string(what) + ": " + std::strerror(-r); }

// sd-bus gives its timeouts as absolute CLOCK_MONOTONIC microseconds, so Arm compares them with
// this clock.
std::uint64_t MonotonicUs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000u;
}

// Each variant alternative is appended with its D-Bus basic type code; a bool is widened to int,
// as 'b' requires. An alternative with no case, such as the empty one, leaves -EINVAL, and the
// first failure ends the append with that negative errno.
int Append(sd_bus_message* m, const DbusArgs& args) {
    for (const DbusArg& arg : args) {
        int r = -EINVAL;
        if (const auto* s = std::get_if<std::string>(&arg)) {
            r = sd_bus_message_append_basic(m, 's', s->c_str());
        } else if (const auto* b = std::get_if<bool>(&arg)) {
            const int value = *b ? 1 : 0;
            r = sd_bus_message_append_basic(m, 'b', &value);
        } else if (const auto* i = std::get_if<std::int32_t>(&arg)) {
            r = sd_bus_message_append_basic(m, 'i', i);
        } else if (const auto* u = std::get_if<std::uint32_t>(&arg)) {
            r = sd_bus_message_append_basic(m, 'u', u);
        } else if (const auto* x = std::get_if<std::int64_t>(&arg)) {
            r = sd_bus_message_append_basic(m, 'x', x);
        } else if (const auto* t = std::get_if<std::uint64_t>(&arg)) {
            r = sd_bus_message_append_basic(m, 't', t);
        } else if (const auto* d = std::get_if<double>(&arg)) {
            r = sd_bus_message_append_basic(m, 'd', d);
        }
        if (r < 0) return r;
    }
    return 0;
}

// A bus name as the bus accepts it (well-known or unique): it goes into a match rule.
bool IsBusName(const std::string& name) {
    // The D-Bus limit is 255 characters. The narrow character set also keeps the name from closing
    // the quotes of the match rule it is put into.
    if (name.empty() || name.size() > 255) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.' || c == ':';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::string DbusMessage::Sender() const { return Text(sd_bus_message_get_sender(m_)); }
std::string DbusMessage::Path() const { return Text(sd_bus_message_get_path(m_)); }
std::string DbusMessage::Interface() const { return Text(sd_bus_message_get_interface(m_)); }
std::string DbusMessage::Member() const { return Text(sd_bus_message_get_member(m_)); }
bool DbusMessage::IsError() const { return sd_bus_message_is_method_error(m_, nullptr) > 0; }
std::string DbusMessage::ErrorName() const {
    const sd_bus_error* e = sd_bus_message_get_error(m_);
    return e == nullptr ? std::string() : Text(e->name);
}
std::string DbusMessage::ErrorMessage() const {
    const sd_bus_error* e = sd_bus_message_get_error(m_);
    return e == nullptr ? std::string() : Text(e->message);
}

// Reads the top-level arguments from the start. Object paths and signatures come back as strings,
// and 'y', 'n' and 'q' are widened to 32 bits. A container or descriptor becomes an empty entry,
// so later arguments keep their positions. The first read error ends the list, and the message is
// rewound again so that later readers start at the beginning.
DbusArgs DbusMessage::Args() const {
    DbusArgs args;
    if (sd_bus_message_rewind(m_, 1) < 0) return args;
    for (;;) {
        char type = 0;
        const char* contents = nullptr;
        // peek_type returns 0 at the end of the message.
        if (sd_bus_message_peek_type(m_, &type, &contents) <= 0) break;
        int r = 0;
        switch (type) {
            case 's':
            case 'o':
            case 'g': {
                const char* s = nullptr;
                r = sd_bus_message_read_basic(m_, type, &s);
                args.emplace_back(Text(s));
                break;
            }
            case 'b': {
                int b = 0;
                r = sd_bus_message_read_basic(m_, type, &b);
                args.emplace_back(b != 0);
                break;
            }
            case 'y': {
                std::uint8_t v = 0;
                r = sd_bus_message_read_basic(m_, type, &v);
                args.emplace_back(static_cast<std::uint32_t>(v));
                break;
            }
            case 'n': {
                std::int16_t v = 0;
                r = sd_bus_message_read_basic(m_, type, &v);
                args.emplace_back(static_cast<std::int32_t>(v));
                break;
            }
            case 'q': {
                std::uint16_t v = 0;
                r = sd_bus_message_read_basic(m_, type, &v);
                args.emplace_back(static_cast<std::uint32_t>(v));
                break;
            }
            case 'i': {
                std::int32_t v = 0;
                r = sd_bus_message_read_basic(m_, type, &v);
                args.emplace_back(v);
                break;
            }
            case 'u': {
                std::uint32_t v = 0;
                r = sd_bus_message_read_basic(m_, type, &v);
                args.emplace_back(v);
                break;
            }
            case 'x': {
                std::int64_t v = 0;
                r = sd_bus_message_read_basic(m_, type, &v);
                args.emplace_back(v);
                break;
            }
            case 't': {
                std::uint64_t v = 0;
                r = sd_bus_message_read_basic(m_, type, &v);
                args.emplace_back(v);
                break;
            }
            case 'd': {
                double v = 0;
                r = sd_bus_message_read_basic(m_, type, &v);
                args.emplace_back(v);
                break;
            }
            default: {
                // A container or a descriptor: skipped whole.
                std::string signature;
                // For a container, peek gives only its contents, so the full signature is rebuilt
                // for skip: an array of strings has contents "s" and is skipped as "as".
                if (type == 'a') {
                    signature = "a" + Text(contents);
                } else if (type == 'r') {
                    signature = "(" + Text(contents) + ")";
                } else if (type == 'e') {
                    signature = "{" + Text(contents) + "}";
                } else {
                    signature = std::string(1, type);
                }
                r = sd_bus_message_skip(m_, signature.c_str());
                args.emplace_back(std::monostate{});
                break;
            }
        }
        if (r < 0) break;
    }
    sd_bus_message_rewind(m_, 1);
    return args;
}

// What a slot calls: the handler of a reply, signal or method, freed with its slot.
struct DbusClient::Closure {
    DbusClient* Client = nullptr;
    // Points at the client's alive_ and expires once the client is destroyed.
    std::weak_ptr<bool> Alive;
    ReplyHandler OnMessage;  // replies and signals
    MethodHandler OnCall;    // exported methods
    // The one method an exported object answers; other calls on the path are left alone.
    std::string Interface, Member;
};

struct DbusClient::NameWatch {
    std::string Owner;
    std::function<void(const std::string&)> OnChange;
    sd_bus_slot* Match = nullptr;
    // Releasing the slot removes the bus match, so erasing a watch from names_ stops its signals.
    ~NameWatch() { sd_bus_slot_unref(Match); }
};

int DbusClient::OnMessage(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto* closure = static_cast<DbusClient::Closure*>(userdata);
    // Once the client is destroyed, or with no handler, the message is ignored.
    if (closure->Alive.expired() || !closure->OnMessage) return 0;
    // The handler may end this slot (and so the closure): it runs on a copy.
    auto handler = closure->OnMessage;
    handler(DbusMessage(m));
    return 0;
}

DbusClient::DbusClient(EventPump& pump) : pump_(pump) {}

DbusClient::~DbusClient() {
    *alive_ = false;
    Close();
}

bool DbusClient::Open(const std::string& address, std::function<void(const std::string&)> onLost,
                      std::string& error) {
    // Any earlier connection is closed first, so a failed Open leaves the client closed.
    Close();
    sd_bus* bus = nullptr;
    int r = 0;
    // An empty address means the user's session bus; any other address gets a bus client started
    // at it.
    if (address.empty()) {
        r = sd_bus_open_user(&bus);
        if (r < 0) {
            error = Reason("cannot connect to the session bus", r);
            return false;
        }
    } else {
        r = sd_bus_new(&bus);
        if (r >= 0) r = sd_bus_set_address(bus, address.c_str());
        if (r >= 0) r = sd_bus_set_bus_client(bus, 1);
        if (r >= 0) r = sd_bus_start(bus);
        if (r < 0) {
            sd_bus_unref(bus);
            error = Reason(("cannot connect to the bus at " + address).c_str(), r);
            return false;
        }
    }
    // The name comes with the bus's answer to Hello: a bus that does not speak fails here.
    const char* unique = nullptr;
    r = sd_bus_get_unique_name(bus, &unique);
    if (r < 0) {
        sd_bus_close_unref(bus);
        error = Reason("the bus did not answer", r);
        return false;
    }
    bus_ = bus;
    onLost_ = std::move(onLost);
    const int fd = sd_bus_get_fd(bus_);
    // Both a readable socket and the timer lead into Dispatch; Arm sets the timer for the bus's
    // next deadline.
    watch_ = pump_.WatchReadable(fd, [this] { Dispatch(); });
    timer_ = pump_.CreateTimer([this] { Dispatch(); }, true);
    // The hello's reply may have brought more with it.
    PostDispatch();
    return true;
}

void DbusClient::Close() {
    // Drops the name watches and their matches. The fd watch and timer go next, so no callback
    // reaches a closed bus.
    names_.clear();
    watch_.reset();
    timer_.reset();
    if (bus_ != nullptr) {
        // What was sent went into the socket at once (a full socket keeps the rest, which a
        // close drops rather than wait for a bus that does not read).
        sd_bus_close_unref(bus_);
    }
    bus_ = nullptr;
    // onLost_ is cleared, so a Close never reports a loss by itself.
    onLost_ = nullptr;
}

std::string DbusClient::UniqueName() const {
    const char* unique = nullptr;
    // Empty while closed.
    if (bus_ == nullptr || sd_bus_get_unique_name(bus_, &unique) < 0) return {};
    return Text(unique);
}

void DbusClient::PostDispatch() {
    // Messages already read from the socket (by a blocking call) do not make it readable.
    if (dispatchPosted_) return;
    // The flag keeps at most one dispatch posted. The posted task checks both expiry and the false
    // that the destructor sets.
    dispatchPosted_ = true;
    std::weak_ptr<bool> alive = alive_;
    pump_.Post([this, alive] {
        if (alive.expired() || !*alive.lock()) return;
        dispatchPosted_ = false;
        Dispatch();
    });
}

// Processes messages until sd_bus_process reports nothing more to do, then rearms the timer. The
// bus is referenced across each call, so a handler that closes the client cannot free it mid-call.
// An error, or a bus that is no longer open, is reported once through Lost.
void DbusClient::Dispatch() {
    const std::shared_ptr<bool> alive = alive_;
    for (;;) {
        if (bus_ == nullptr) return;
        sd_bus* bus = bus_;
        sd_bus_ref(bus);
        const int r = sd_bus_process(bus, nullptr);
        const bool open = sd_bus_is_open(bus) > 0;
        sd_bus_unref(bus);
        // A handler closed or destroyed this client.
        if (!*alive || bus_ != bus) return;
        if (r < 0 || !open) {
            Lost(r < 0 ? Reason("the bus connection ended", r) : std::string("the bus connection ended"));
            return;
        }
        if (r == 0) break;
    }
    Arm();
}

void DbusClient::Arm() {
    if (bus_ == nullptr || !timer_) return;
    // due is an absolute monotonic time in microseconds; UINT64_MAX means no deadline.
    std::uint64_t due = UINT64_MAX;
    if (sd_bus_get_timeout(bus_, &due) < 0) due = UINT64_MAX;
    const std::uint64_t now = MonotonicUs();
    // Only readability is watched, so output still waiting to be written gets a retry 10 ms from
    // now.
    if ((sd_bus_get_events(bus_) & POLLOUT) != 0) {
        due = std::min<std::uint64_t>(due, now + kWriteRetryMs * 1000u);
    }
    if (due == UINT64_MAX) {
        timer_->Stop();
        return;
    }
    const std::uint64_t waitUs = due > now ? due - now : 0;
    // Rounded up to whole milliseconds and capped at one day. A due 1500 µs away gives
    // (1500+999)/1000 = 2 ms; a due already past gives 0.
    const std::uint64_t waitMs = std::min<std::uint64_t>((waitUs + 999) / 1000, 24u * 3600u * 1000u);
    timer_->Start(static_cast<int>(waitMs));
}

void DbusClient::Lost(const std::string& reason) {
    // The handler is moved out before Close clears onLost_, and it runs after the Close, so it may
    // Open again.
    auto onLost = std::move(onLost_);
    Close();
    if (onLost) onLost(reason);
}

// The slot takes ownership of the closure; the destroy callback deletes it when the slot is freed.
// Called only for a slot that was made, so on a failure the unique_ptr still frees the closure.
sd_bus_slot* DbusClient::Attach(sd_bus_slot* slot, std::unique_ptr<Closure> closure) {
    sd_bus_slot_set_userdata(slot, closure.release());
    sd_bus_slot_set_destroy_callback(slot, [](void* userdata) { delete static_cast<Closure*>(userdata); });
    return slot;
}

// An asynchronous method call; an empty interface sends none. The timeout becomes microseconds,
// and a non-positive one becomes 1 ms, so 0 gives 1000 µs. The returned DbusSlot holds the pending
// call; on failure it is null and error says why.
std::unique_ptr<DbusSlot> DbusClient::Call(const std::string& destination, const std::string& path,
                                           const std::string& interface, const std::string& member,
                                           const DbusArgs& args, ReplyHandler onReply, std::string& error,
                                           int timeoutMs) {
    if (bus_ == nullptr) {
        error = "not connected to the bus";
        return nullptr;
    }
    sd_bus_message* m = nullptr;
    int r = sd_bus_message_new_method_call(bus_, &m, destination.c_str(), path.c_str(),
                                           interface.empty() ? nullptr : interface.c_str(), member.c_str());
    if (r >= 0) r = Append(m, args);
    sd_bus_slot* slot = nullptr;
    if (r >= 0) {
        auto closure = std::make_unique<Closure>();
        closure->Client = this;
        closure->Alive = alive_;
        closure->OnMessage = std::move(onReply);
        r = sd_bus_call_async(bus_, &slot, m, OnMessage, closure.get(),
                              static_cast<std::uint64_t>(timeoutMs > 0 ? timeoutMs : 1) * 1000u);
        if (r >= 0) Attach(slot, std::move(closure));
    }
    sd_bus_message_unref(m);
    if (r < 0) {
        error = Reason(("cannot call " + member + " on " + destination).c_str(), r);
        return nullptr;
    }
    // The queued call may still need writing and has a deadline, so the timer is recomputed.
    Arm();
    return std::make_unique<DbusSlot>(slot);
}

std::unique_ptr<DbusSlot> DbusClient::MatchSignal(const std::string& sender, const std::string& path,
                                                  const std::string& interface, const std::string& member,
                                                  SignalHandler onSignal, std::string& error) {
    if (bus_ == nullptr) {
        error = "not connected to the bus";
        return nullptr;
    }
    auto closure = std::make_unique<Closure>();
    closure->Client = this;
    closure->Alive = alive_;
    closure->OnMessage = std::move(onSignal);
    sd_bus_slot* slot = nullptr;
    // An empty filter becomes null, which matches anything.
    const auto orNull = [](const std::string& s) { return s.empty() ? nullptr : s.c_str(); };
    const int r = sd_bus_match_signal(bus_, &slot, orNull(sender), orNull(path), orNull(interface),
                                      member.c_str(), OnMessage, closure.get());
    // Posted whether or not the match was added, since the call may have read messages without the
    // socket becoming readable.
    PostDispatch();
    if (r < 0) {
        error = Reason(("cannot watch the signal " + member).c_str(), r);
        return nullptr;
    }
    Attach(slot, std::move(closure));
    return std::make_unique<DbusSlot>(slot);
}

std::unique_ptr<DbusSlot> DbusClient::ExportMethod(const std::string& path, const std::string& interface,
                                                   const std::string& member, MethodHandler handler,
                                                   std::string& error) {
    if (bus_ == nullptr) {
        error = "not connected to the bus";
        return nullptr;
    }
    auto closure = std::make_unique<Closure>();
    closure->Client = this;
    closure->Alive = alive_;
    closure->OnCall = std::move(handler);
    closure->Interface = interface;
    closure->Member = member;
    // Returns 1 for a call it handled, with or without a reply, and 0 to pass the message on.
    const auto onCall = [](sd_bus_message* m, void* userdata, sd_bus_error*) -> int {
        auto* c = static_cast<Closure*>(userdata);
        // Another method on the same path: left to the next handler (or UnknownMethod).
        if (c->Alive.expired() || sd_bus_message_is_method_call(m, c->Interface.c_str(), c->Member.c_str()) <= 0) {
            return 0;
        }
        DbusClient* client = c->Client;
        auto handler = c->OnCall;
        DbusArgs reply;
        std::string errorName, errorMessage;
        const std::weak_ptr<bool> alive = c->Alive;
        const bool ok = handler(DbusMessage(m), reply, errorName, errorMessage);
        // The handler may have destroyed or closed the client; the call then counts as handled,
        // with no reply.
        if (alive.expired() || !*alive.lock() || client->bus_ == nullptr) return 1;
        // A caller that asked for no reply gets none.
        if (sd_bus_message_get_expect_reply(m) <= 0) return 1;
        if (!ok) {
            // An empty error name becomes the generic failure. The message goes through "%s", so a
            // '%' in it is not read as formatting.
            sd_bus_reply_method_errorf(m, errorName.empty() ? SD_BUS_ERROR_FAILED : errorName.c_str(), "%s",
                                       errorMessage.c_str());
            return 1;
        }
        sd_bus_message* answer = nullptr;
        int r = sd_bus_message_new_method_return(m, &answer);
        if (r >= 0) r = Append(answer, reply);
        // A null bus sends on the bus that the call came from.
        if (r >= 0) r = sd_bus_send(nullptr, answer, nullptr);
        sd_bus_message_unref(answer);
        if (r < 0) sd_bus_reply_method_errorf(m, SD_BUS_ERROR_FAILED, "the reply could not be made");
        return 1;
    };
    sd_bus_slot* slot = nullptr;
    const int r = sd_bus_add_object(bus_, &slot, path.c_str(), onCall, closure.get());
    if (r < 0) {
        error = Reason(("cannot export " + member + " on " + path).c_str(), r);
        return nullptr;
    }
    Attach(slot, std::move(closure));
    return std::make_unique<DbusSlot>(slot);
}

bool DbusClient::EmitSignal(const std::string& path, const std::string& interface, const std::string& member,
                            const DbusArgs& args, std::string& error) {
    if (bus_ == nullptr) {
        error = "not connected to the bus";
        return false;
    }
    sd_bus_message* m = nullptr;
    int r = sd_bus_message_new_signal(bus_, &m, path.c_str(), interface.c_str(), member.c_str());
    if (r >= 0) r = Append(m, args);
    if (r >= 0) r = sd_bus_send(bus_, m, nullptr);
    sd_bus_message_unref(m);
    if (r < 0) {
        error = Reason(("cannot emit " + member).c_str(), r);
        return false;
    }
    // A signal that is not yet fully written needs the POLLOUT retry that Arm sets.
    Arm();
    return true;
}

bool DbusClient::WatchNameOwner(const std::string& name, std::function<void(const std::string&)> onChange,
                                std::string& error) {
    if (bus_ == nullptr) {
        error = "not connected to the bus";
        return false;
    }
    // Checked because the name is put into the quoted arg0 of the match rule.
    if (!IsBusName(name)) {
        error = "not a bus name: " + name;
        return false;
    }
    auto watch = std::make_unique<NameWatch>();
    watch->OnChange = std::move(onChange);
    const std::string rule =
        "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
        "interface='org.freedesktop.DBus',member='NameOwnerChanged',arg0='" + name + "'";
    const auto onSignal = [](sd_bus_message* m, void* userdata, sd_bus_error*) -> int {
        auto* w = static_cast<NameWatch*>(userdata);
        const char *changed = nullptr, *before = nullptr, *after = nullptr;
        // A malformed signal is ignored. The third string is the new owner, empty when the name
        // was released.
        if (sd_bus_message_read(m, "sss", &changed, &before, &after) < 0) return 0;
        w->Owner = Text(after);
        if (w->OnChange) {
            auto onChange = w->OnChange;
            onChange(Text(after));
        }
        return 0;
    };
    // The match is in place before the owner is asked, so no change falls between.
    int r = sd_bus_add_match(bus_, &watch->Match, rule.c_str(), onSignal, watch.get());
    if (r >= 0) {
        sd_bus_error e = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        // A blocking call; messages read while waiting are handled by the PostDispatch below.
        r = sd_bus_call_method(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                               "GetNameOwner", &e, &reply, "s", name.c_str());
        if (r >= 0) {
            const char* owner = nullptr;
            if (sd_bus_message_read(reply, "s", &owner) >= 0) watch->Owner = Text(owner);
        } else if (sd_bus_error_has_name(&e, "org.freedesktop.DBus.Error.NameHasNoOwner")) {
            // A name nobody owns counts as success, with an empty owner.
            r = 0;  // nobody owns it now
        }
        sd_bus_message_unref(reply);
        sd_bus_error_free(&e);
    }
    PostDispatch();
    if (r < 0) {
        error = Reason(("cannot follow the owner of " + name).c_str(), r);
        return false;
    }
    // A second watch of the same name replaces the first and removes its match.
    names_[name] = std::move(watch);
    return true;
}

std::string DbusClient::Owner(const std::string& name) const {
    const auto it = names_.find(name);
    // Empty for a name that is not watched or has no owner.
    return it == names_.end() ? std::string() : it->second->Owner;
}

bool DbusClient::RequestName(const std::string& name, std::string& error) {
    if (bus_ == nullptr) {
        error = "not connected to the bus";
        return false;
    }
    // A blocking request without flags; the PostDispatch that follows handles messages read while
    // waiting.
    const int r = sd_bus_request_name(bus_, name.c_str(), 0);
    PostDispatch();
    if (r < 0) {
        error = Reason(("cannot own " + name).c_str(), r);
        return false;
    }
    return true;
}

}  // namespace quelvard
