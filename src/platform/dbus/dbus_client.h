// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small D-Bus client on the event loop (sd-bus, no Qt), for the focus routes that talk to
// a desktop over the session bus, so that they run in the Qt application and in the command
// line's poll() loop alike. One connection per client: the bus's descriptor is watched in
// the EventPump (messages are dispatched when it is readable) and a timer of the pump runs
// at sd-bus's next deadline (a call's time limit); nothing is polled.
//
// What it offers, and no more:
//  - Open: the session bus (DBUS_SESSION_BUS_ADDRESS, else the user's runtime folder) or a
//    given address; UniqueName is this connection's own name (":1.42"), which a peer calls
//    back;
//  - Call: an asynchronous method call whose reply (or error, or the time limit passing)
//    comes to a callback on the loop;
//  - MatchSignal: a signal of a sender (a well-known or unique name, or any), path,
//    interface and member;
//  - ExportMethod: one method on an object path answered by a handler (other methods on
//    that path are answered with UnknownMethod);
//  - WatchNameOwner: the unique name that owns a well-known name now (Owner) and each
//    change, so that a caller checks that a message's sender is the current owner of, e.g.,
//    org.kde.KWin (a message's Sender() is always a unique name, set by the bus);
//  - RequestName: owning a well-known name (test services);
//  - onLost: called once when the bus goes away (the daemon ended, the connection broke).
// Arguments are the basic types in DbusArg; a container in a received message reads as
// std::monostate (Raw() gives the sd-bus message for more).
//
// Callbacks run from the loop. A callback may destroy the client; no callback of a
// destroyed client runs. Everything outstanding (calls, matches, methods) ends with the
// client or with the handle that Call, MatchSignal and ExportMethod return.
//
// Outgoing messages are written at once. When the socket's buffer is full (a bus that does
// not read), the rest is retried from a short timer until written, since the event loop
// watches descriptors for reading only.

#include <systemd/sd-bus.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/event_pump.h"

namespace quelvard {

using DbusArg = std::variant<std::monostate, std::string, bool, std::int32_t, std::uint32_t, std::int64_t,
                             std::uint64_t, double>;
using DbusArgs = std::vector<DbusArg>;

// A received message (a call, a signal, a reply or an error), valid during the callback.
class DbusMessage {
public:
    explicit DbusMessage(sd_bus_message* m) : m_(m) {}
    std::string Sender() const;  // the sender's unique name, as the bus set it
    std::string Path() const;
    std::string Interface() const;
    std::string Member() const;
    // The top-level arguments, in order (containers as std::monostate).
    DbusArgs Args() const;
    bool IsError() const;
    std::string ErrorName() const;     // when IsError
    std::string ErrorMessage() const;  // when IsError
    sd_bus_message* Raw() const { return m_; }

private:
    sd_bus_message* m_;
};

// The end of an outstanding call, match or exported method: destroying it cancels it.
class DbusSlot {
public:
    explicit DbusSlot(sd_bus_slot* slot) : slot_(slot) {}
    ~DbusSlot() { sd_bus_slot_unref(slot_); }
    DbusSlot(const DbusSlot&) = delete;
    DbusSlot& operator=(const DbusSlot&) = delete;

private:
    sd_bus_slot* slot_;
};

class DbusClient {
public:
    using ReplyHandler = std::function<void(const DbusMessage& reply)>;  // reply or error
    using SignalHandler = std::function<void(const DbusMessage& signal)>;
    // Answers a call with the arguments of its reply; a false return with errorName set
    // answers with that error (errorMessage its text).
    using MethodHandler =
        std::function<bool(const DbusMessage& call, DbusArgs& reply, std::string& errorName, std::string& errorMessage)>;

    explicit DbusClient(EventPump& pump);
    ~DbusClient();
    DbusClient(const DbusClient&) = delete;
    DbusClient& operator=(const DbusClient&) = delete;

    // Connects to address ("unix:path=..."), empty for the session bus. False with the
    // reason when there is no bus to connect to. Blocks until the bus has said hello.
    bool Open(const std::string& address, std::function<void(const std::string& reason)> onLost, std::string& error);
    // Closes the connection (what was sent is on its way); onLost is not called.
    void Close();
    bool IsOpen() const { return bus_ != nullptr; }
    std::string UniqueName() const;

    // Null with the reason in error when the call cannot be sent (no connection, a bad name).
    std::unique_ptr<DbusSlot> Call(const std::string& destination, const std::string& path,
                                   const std::string& interface, const std::string& member, const DbusArgs& args,
                                   ReplyHandler onReply, std::string& error, int timeoutMs = 25000);
    // sender, path, interface: empty matches any.
    std::unique_ptr<DbusSlot> MatchSignal(const std::string& sender, const std::string& path,
                                          const std::string& interface, const std::string& member,
                                          SignalHandler onSignal, std::string& error);
    std::unique_ptr<DbusSlot> ExportMethod(const std::string& path, const std::string& interface,
                                           const std::string& member, MethodHandler handler, std::string& error);
    // Emits a signal from this connection (test services).
    bool EmitSignal(const std::string& path, const std::string& interface, const std::string& member,
                    const DbusArgs& args, std::string& error);

    // Starts following who owns name: Owner(name) is known when this returns true (empty
    // while nobody does), and onChange(owner) runs on each change after. Blocks on the bus
    // daemon itself (not on the name's owner).
    bool WatchNameOwner(const std::string& name, std::function<void(const std::string& owner)> onChange,
                        std::string& error);
    std::string Owner(const std::string& name) const;

    // Takes a well-known name (blocks on the bus daemon). False when another owns it.
    bool RequestName(const std::string& name, std::string& error);

private:
    struct Closure;
    struct NameWatch;
    static int OnMessage(sd_bus_message* m, void* userdata, sd_bus_error* error);
    void PostDispatch();
    void Dispatch();
    void Arm();
    void Lost(const std::string& reason);
    sd_bus_slot* Attach(sd_bus_slot* slot, std::unique_ptr<Closure> closure);

    EventPump& pump_;
    sd_bus* bus_ = nullptr;
    std::unique_ptr<FdWatch> watch_;
    std::unique_ptr<Timer> timer_;
    std::function<void(const std::string&)> onLost_;
    std::map<std::string, std::unique_ptr<NameWatch>> names_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool dispatchPosted_ = false;
};

}  // namespace quelvard
