/*
 * Checks the order in which a ServiceHost starts and stops its services, by having fake services
 * write each call into one shared log. The log is declared before the hosts that use it, since the
 * services keep a reference to it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "apps/fireteam-server/HostedService.h"

namespace {

struct Recording : fireteam::HostedService {
    Recording(std::string name, std::vector<std::string>& log, bool fails = false)
        : m_name(std::move(name)), m_log(log), m_fails(fails) {}
    std::string Name() const override { return m_name; }
    void Start() override {
        if (m_fails) {
            // Thrown before anything is logged, so a failed start leaves no entry.
            throw std::runtime_error("port taken");
        }
        m_log.push_back("start " + m_name);
    }
    void Stop() override { m_log.push_back("stop " + m_name); }
    std::string m_name;
    std::vector<std::string>& m_log;
    bool m_fails;
};

}  // namespace

TEST(ServiceHost, StopsInReverseOrderAlsoWhenAStartFails) {
    std::vector<std::string> log;
    {
        fireteam::ServiceHost host;
        host.Add(std::make_unique<Recording>("relay", log));
        host.Add(std::make_unique<Recording>("chat", log));
        host.StartAll();
        host.StopAll();
        // A second stop must add nothing to the log.
        host.StopAll();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"start relay", "start chat", "stop chat", "stop relay"}));

    log.clear();
    fireteam::ServiceHost host;
    host.Add(std::make_unique<Recording>("relay", log));
    host.Add(std::make_unique<Recording>("chat", log));
    host.Add(std::make_unique<Recording>("backend", log, true));
    // The failing service comes last, so two are already running; both are stopped in reverse, and
    // the failed one gets no Stop.
    EXPECT_THROW(host.StartAll(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"start relay", "start chat", "stop chat", "stop relay"}));
}
