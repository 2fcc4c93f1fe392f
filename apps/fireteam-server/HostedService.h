#pragma once
// One service of the server program (relay, chat, and later the back end). The host starts services in the
// order they were added and stops them in reverse, so a later service may rely on an earlier one.
#include <memory>
#include <string>
#include <vector>

namespace fireteam {

class HostedService {
public:
    virtual ~HostedService() = default;
    virtual std::string Name() const = 0;
    // Starts serving (usually on a thread of its own); throws std::exception when it cannot.
    virtual void Start() = 0;
    // Stops serving and returns when it has stopped; called only after a successful Start.
    virtual void Stop() = 0;
};

class ServiceHost {
public:
    ~ServiceHost() { StopAll(); }
    void Add(std::unique_ptr<HostedService> service) { m_services.push_back(std::move(service)); }
    // Starts every service; when one fails, stops those already started, in reverse, and rethrows.
    void StartAll();
    void StopAll();

private:
    std::vector<std::unique_ptr<HostedService>> m_services;
    size_t m_started = 0;
};

}  // namespace fireteam
