// SHA-256 (FIPS 180-4), for one-way digests of passwords.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tillora {

using Sha256Digest = std::array<uint8_t, 32>;

Sha256Digest Sha256(std::string_view data);

}  // namespace tillora
