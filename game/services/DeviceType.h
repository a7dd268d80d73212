/*
 * Tells phones from desktops; the name of any value but Desktop is "Mobile".
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

enum class DeviceType : std::int32_t { Mobile = 0, Desktop = 1 };

inline std::string_view DeviceTypeName(DeviceType type) { return type == DeviceType::Desktop ? "Desktop" : "Mobile"; }

} // namespace game
