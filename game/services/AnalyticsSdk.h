#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace game {

using AnalyticsValue = std::variant<std::int64_t, double, std::string>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

struct AnalyticsSentEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    double time = 0; // wall-clock unix seconds
};

enum class AnalyticsDependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

// The dependency check: it completes a few frames after it was started, on the main thread
// that polls it.
class AnalyticsDependencyCheck {
public:
    AnalyticsDependencyCheck(std::uint64_t readyFrame, AnalyticsDependencyStatus result)
        : readyFrame_(readyFrame), result_(result) {}
    bool poll() const;
    AnalyticsDependencyStatus result() const { return result_; }

private:
    std::uint64_t readyFrame_;
    AnalyticsDependencyStatus result_;
};

// Our stand-in for the analytics service's SDK: each event it is given while collection
// is on goes as one JSON line to the log file (when one is open) and into a short list of
// recent events for the automation state.
class AnalyticsSdk {
public:
    static constexpr std::size_t kRecentCount = 64;
    static constexpr std::uint64_t kCheckFrames = 2;

    // The SDK's standard events and parameters.
    static constexpr const char* kSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* kEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* kLevelUp = "level_up";
    static constexpr const char* kPostScore = "post_score";
    static constexpr const char* kParameterValue = "value";
    static constexpr const char* kParameterVirtualCurrencyName = "virtual_currency_name";
    static constexpr const char* kParameterLevel = "level";
    static constexpr const char* kParameterCharacter = "character";
    static constexpr const char* kParameterScore = "score";

    static AnalyticsSdk& shared();

    // Events are appended to `file` from now on; an empty path keeps them in memory only.
    void open(std::filesystem::path file);
    // What the next dependency check reports (tests set the failure cases).
    void setDependencyResult(AnalyticsDependencyStatus status) { dependencyResult_ = status; }
    std::shared_ptr<const AnalyticsDependencyCheck> checkDependencies() const;

    void setCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }
    bool collectionEnabled() const { return collectionEnabled_; }
    void logEvent(std::string name, std::vector<AnalyticsParameter> parameters);

    const std::deque<AnalyticsSentEvent>& recent() const { return recent_; }
    // Back to a fresh SDK: collection off, nothing recent, no file.
    void reset();

    // {"name": ..., "params": [{"name": ..., "type": "int"|"double"|"string", "value": ...}], "time": ...}
    static nlohmann::ordered_json toJson(const AnalyticsSentEvent& event);

private:
    std::filesystem::path file_;
    AnalyticsDependencyStatus dependencyResult_ = AnalyticsDependencyStatus::Available;
    bool collectionEnabled_ = false;
    bool writeFailureReported_ = false;
    std::deque<AnalyticsSentEvent> recent_;
};

} // namespace game
