/*
 * Answers dependency checks by counting frames, and turns each logged event into one JSON line and
 * one entry in a bounded in-memory list. The instance from shared() holds the file path, the
 * collection switch and the recent events. Collection starts switched off, so
 * setCollectionEnabled(true) has to come before the first event that should count, and open()
 * before the first that should reach a file.
 */
#include "game/services/AnalyticsSdk.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/JsonValue.h"

#include <fstream>

namespace game {

namespace {
std::uint64_t FrameNow() { return engine::Engine::exists() ? engine::Engine::current().clock().frameCount() : 0; }

double WallSecondsNow() {
    return engine::Engine::exists() ? engine::Engine::current().wallClock().nowSeconds() : engine::SystemWallClock().nowSeconds();
}

const char* TypeName(const AnalyticsValue& value) {
    // The order must follow the alternatives of AnalyticsValue, because index() picks the name: a
    // double has index 1 and gives "double".
    static constexpr const char* kNames[] = {"int", "double", "string"};
    return kNames[value.index()];
}
} // namespace

// A check started on frame 10 is done from frame 12 on; with no engine there are no frames to wait
// for, so it is done at once.
bool AnalyticsDependencyCheck::poll() const { return !engine::Engine::exists() || FrameNow() >= readyFrame_; }

AnalyticsSdk& AnalyticsSdk::shared() {
    static AnalyticsSdk sdk;
    return sdk;
}

void AnalyticsSdk::open(std::filesystem::path file) {
    file_ = std::move(file);
    writeFailureReported_ = false;
}

std::shared_ptr<const AnalyticsDependencyCheck> AnalyticsSdk::checkDependencies() const {
    return std::make_shared<AnalyticsDependencyCheck>(FrameNow() + kCheckFrames, dependencyResult_);
}

void AnalyticsSdk::logEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
    if (!collectionEnabled_) return;
    AnalyticsSentEvent event{std::move(name), std::move(parameters), WallSecondsNow()};
    if (!file_.empty()) {
        std::ofstream out(file_, std::ios::app | std::ios::binary);
        out << engine::JsonValue::dump(toJson(event)) << '\n';
        if (!out.good() && !writeFailureReported_) {
            writeFailureReported_ = true;
            engine::Log::warning("analytics: cannot append to " + file_.string());
        }
    }
    // Moved only after the file branch has read it. The 65th event pushes out the oldest, and an
    // event whose file could not be opened is still kept here.
    recent_.push_back(std::move(event));
    if (recent_.size() > kRecentCount) recent_.pop_front();
}

void AnalyticsSdk::reset() {
    *this = AnalyticsSdk();
}

nlohmann::ordered_json AnalyticsSdk::toJson(const AnalyticsSentEvent& event) {
    using Json = nlohmann::ordered_json;
    Json parameters = Json::array();
    for (const AnalyticsParameter& p : event.parameters) {
        Json value = std::visit([](const auto& v) { return Json(v); }, p.value);
        parameters.push_back({{"name", p.name}, {"type", TypeName(p.value)}, {"value", std::move(value)}});
    }
    return Json{{"name", event.name}, {"params", std::move(parameters)}, {"time", event.time}};
}

} // namespace game
