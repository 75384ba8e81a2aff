// SPDX-License-Identifier: GPL-3.0-or-later
// The D-Bus client against a dbus-daemon of the test's own, on the poll() loop: calls and
// their replies and errors, a call nobody answers ending at its time limit (the pump's
// timer), signals reaching only their match, the owner of a well-known name followed as it
// changes, the bus going away, and a handler that destroys its client.

#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dbus/dbus_client.h"
#include "platform/linux/poll_event_pump.h"
#include "support/dbus_daemon.h"

namespace quelvard {
namespace {

constexpr int kWaitMs = 10000;  // a safety net against a hang, far above what a step needs

class DbusClientTest : public ::testing::Test {
protected:
    // A client connected to the test's bus.
    std::unique_ptr<DbusClient> Connect(std::function<void(const std::string&)> onLost = nullptr) {
        auto client = std::make_unique<DbusClient>(pump_);
        std::string error;
        EXPECT_TRUE(client->Open(bus_.Address(), std::move(onLost), error)) << error;
        return client;
    }
    bool Wait(const std::function<bool()>& done) { return pump_.RunUntil(done, pump_.Now() + kWaitMs); }

    test::DbusDaemon bus_;
    PollEventPump pump_;
};

// The service's methods on /org/example/Thing: Echo answers with its arguments, Fail with
// an error of its own.
struct Service {
    std::unique_ptr<DbusClient> Client;
    std::vector<std::unique_ptr<DbusSlot>> Methods;
    std::vector<std::string> Senders;
};

Service StartService(std::unique_ptr<DbusClient> client) {
    Service s;
    s.Client = std::move(client);
    std::string error;
    EXPECT_TRUE(s.Client->RequestName("org.example.Service", error)) << error;
    s.Methods.push_back(s.Client->ExportMethod(
        "/org/example/Thing", "org.example.Thing", "Echo",
        [&senders = s.Senders](const DbusMessage& call, DbusArgs& reply, std::string&, std::string&) {
            senders.push_back(call.Sender());
            reply = call.Args();
            return true;
        },
        error));
    s.Methods.push_back(s.Client->ExportMethod(
        "/org/example/Thing", "org.example.Thing", "Fail",
        [](const DbusMessage&, DbusArgs&, std::string& name, std::string& message) {
            name = "org.example.Error.Refused";
            message = "no";
            return false;
        },
        error));
    EXPECT_TRUE(s.Methods[0] && s.Methods[1]) << error;
    return s;
}

TEST_F(DbusClientTest, CallsComeBackWithTheirReplyOrError) {
    Service service = StartService(Connect());
    auto caller = Connect();
    struct Case {
        std::string destination, member;
        std::string errorName;  // empty: the reply echoes the arguments
    };
    const std::vector<Case> cases{
        {"org.example.Service", "Echo", ""},
        {"org.example.Service", "Fail", "org.example.Error.Refused"},
        {"org.example.Service", "Other", "org.freedesktop.DBus.Error.UnknownMethod"},
        {"org.example.Nobody", "Echo", "org.freedesktop.DBus.Error.ServiceUnknown"},
    };
    const DbusArgs args{std::string("firefox"), std::int32_t{-7}, std::uint32_t{7}, true, std::int64_t{1} << 40,
                        std::string()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination + " " + c.member);
        std::optional<DbusArgs> replied;
        std::string errorName;
        std::string error;
        auto slot = caller->Call(
            c.destination, "/org/example/Thing", "org.example.Thing", c.member, args,
            [&](const DbusMessage& reply) {
                errorName = reply.IsError() ? reply.ErrorName() : "";
                replied = reply.Args();
            },
            error);
        ASSERT_TRUE(slot) << error;
        ASSERT_TRUE(Wait([&] { return replied.has_value(); }));
        EXPECT_EQ(errorName, c.errorName);
        if (c.errorName.empty()) {
            EXPECT_EQ(*replied, args);
        }
    }
    // The bus names the caller's own connection as the sender.
    ASSERT_EQ(service.Senders.size(), 1u);
    EXPECT_EQ(service.Senders[0], caller->UniqueName());
    EXPECT_EQ(caller->UniqueName().rfind(':', 0), 0u);
}

TEST_F(DbusClientTest, ACallNobodyAnswersEndsAtItsTimeLimit) {
    // A peer that owns its name but never reads.
    sd_bus* silent = nullptr;
    ASSERT_GE(sd_bus_new(&silent), 0);
    ASSERT_GE(sd_bus_set_address(silent, bus_.Address().c_str()), 0);
    ASSERT_GE(sd_bus_set_bus_client(silent, 1), 0);
    ASSERT_GE(sd_bus_start(silent), 0);
    ASSERT_GE(sd_bus_request_name(silent, "org.example.Silent", 0), 0);

    auto caller = Connect();
    std::string errorName, error;
    const std::int64_t start = pump_.Now();
    auto slot = caller->Call(
        "org.example.Silent", "/", "org.example.Thing", "Echo", {},
        [&](const DbusMessage& reply) { errorName = reply.IsError() ? reply.ErrorName() : "a reply"; }, error, 300);
    ASSERT_TRUE(slot) << error;
    ASSERT_TRUE(Wait([&] { return !errorName.empty(); }));
    EXPECT_EQ(errorName, "org.freedesktop.DBus.Error.NoReply");
    EXPECT_GE(pump_.Now() - start, 300);
    sd_bus_close_unref(silent);
}

TEST_F(DbusClientTest, ASignalReachesOnlyTheMatchOfItsSenderAndMember) {
    Service service = StartService(Connect());
    auto other = Connect();
    auto listener = Connect();
    std::vector<std::string> received;
    std::string error;
    auto match = listener->MatchSignal(
        "org.example.Service", "/org/example/Thing", "org.example.Thing", "Changed",
        [&](const DbusMessage& signal) {
            const DbusArgs args = signal.Args();
            received.push_back(args.empty() ? "?" : std::get<std::string>(args[0]));
        },
        error);
    ASSERT_TRUE(match) << error;
    ASSERT_TRUE(service.Client->EmitSignal("/org/example/Thing", "org.example.Thing", "Changed",
                                           {std::string("one")}, error));
    ASSERT_TRUE(service.Client->EmitSignal("/org/example/Thing", "org.example.Thing", "Other",
                                           {std::string("other member")}, error));
    // The same signal from a connection that does not own the name.
    ASSERT_TRUE(other->EmitSignal("/org/example/Thing", "org.example.Thing", "Changed", {std::string("forged")},
                                  error));
    // Ordered after the forged one: once it has come, the forged one would have too.
    ASSERT_TRUE(other->Call(
        "org.example.Service", "/org/example/Thing", "org.example.Thing", "Echo", {}, [](const DbusMessage&) {},
        error));
    ASSERT_TRUE(Wait([&] { return service.Senders.size() == 1; }));
    ASSERT_TRUE(service.Client->EmitSignal("/org/example/Thing", "org.example.Thing", "Changed",
                                           {std::string("two")}, error));
    ASSERT_TRUE(Wait([&] { return received.size() >= 2; }));
    EXPECT_EQ(received, (std::vector<std::string>{"one", "two"}));
}

TEST_F(DbusClientTest, TheOwnerOfANameIsFollowedAsItIsTakenAndReleased) {
    auto watcher = Connect();
    std::vector<std::string> changes;
    std::string error;
    ASSERT_TRUE(watcher->WatchNameOwner("org.example.Later", [&](const std::string& o) { changes.push_back(o); },
                                        error))
        << error;
    EXPECT_EQ(watcher->Owner("org.example.Later"), "");

    auto owner = Connect();
    ASSERT_TRUE(owner->RequestName("org.example.Later", error)) << error;
    const std::string unique = owner->UniqueName();
    ASSERT_TRUE(Wait([&] { return changes.size() == 1; }));
    EXPECT_EQ(changes[0], unique);
    EXPECT_EQ(watcher->Owner("org.example.Later"), unique);

    // A second client that asks for the name while it is taken does not get it.
    auto second = Connect();
    EXPECT_FALSE(second->RequestName("org.example.Later", error));

    owner->Close();
    ASSERT_TRUE(Wait([&] { return changes.size() == 2; }));
    EXPECT_EQ(changes[1], "");
    EXPECT_EQ(watcher->Owner("org.example.Later"), "");

    // A name already owned is known at once.
    ASSERT_TRUE(second->RequestName("org.example.Later", error)) << error;
    auto late = Connect();
    ASSERT_TRUE(late->WatchNameOwner("org.example.Later", nullptr, error)) << error;
    EXPECT_EQ(late->Owner("org.example.Later"), second->UniqueName());
    EXPECT_FALSE(late->WatchNameOwner("org.example.Bad'Name", nullptr, error));
}

TEST_F(DbusClientTest, TheBusGoingAwayIsReportedOnce) {
    std::vector<std::string> lost;
    auto client = Connect([&](const std::string& reason) { lost.push_back(reason); });
    std::string error;
    // A call outstanding when the bus goes.
    auto slot = client->Call(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId", {},
        [](const DbusMessage&) {}, error);
    bus_.Stop();
    ASSERT_TRUE(Wait([&] { return !lost.empty(); }));
    EXPECT_EQ(lost.size(), 1u);
    EXPECT_FALSE(lost[0].empty());
    EXPECT_FALSE(client->IsOpen());
    EXPECT_FALSE(client->Call("org.freedesktop.DBus", "/", "org.freedesktop.DBus", "GetId", {},
                              [](const DbusMessage&) {}, error));
}

TEST_F(DbusClientTest, WithoutABusOpenFailsWithTheReason) {
    DbusClient client(pump_);
    std::string error;
    EXPECT_FALSE(client.Open(bus_.NoBusAddress(), nullptr, error));
    EXPECT_NE(error.find(bus_.NoBusAddress()), std::string::npos) << error;
    EXPECT_FALSE(client.IsOpen());
}

TEST_F(DbusClientTest, AHandlerThatDestroysItsClientEndsItsOtherCallbacks) {
    Service service = StartService(Connect());
    // The caller on a loop of its own, so that its replies wait until the service has sent
    // them all.
    PollEventPump callerPump;
    auto caller = std::make_unique<DbusClient>(callerPump);
    std::string error;
    ASSERT_TRUE(caller->Open(bus_.Address(), nullptr, error)) << error;
    int replies = 0;
    std::vector<std::unique_ptr<DbusSlot>> slots;
    for (int i = 0; i < 3; ++i) {
        slots.push_back(caller->Call(
            "org.example.Service", "/org/example/Thing", "org.example.Thing", "Echo", {std::int32_t{i}},
            [&](const DbusMessage&) {
                ++replies;
                caller.reset();
            },
            error));
    }
    ASSERT_TRUE(Wait([&] { return service.Senders.size() == 3; }));
    // A round trip of the service's through the bus: its replies have been passed on.
    ASSERT_TRUE(service.Client->WatchNameOwner("org.example.Anything", nullptr, error)) << error;
    ASSERT_TRUE(callerPump.RunUntil([&] { return replies > 0; }, callerPump.Now() + kWaitMs));
    EXPECT_EQ(replies, 1);
    EXPECT_FALSE(caller);
    slots.clear();  // the slots outlive their client
}

}  // namespace
}  // namespace quelvard
