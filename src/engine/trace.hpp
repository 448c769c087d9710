#pragma once
// Where the happenings of a session go when it is traced: one JSON object per happening.
#include <nlohmann/json.hpp>

namespace engine {

class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void write(const nlohmann::ordered_json& event) = 0;
};

} // namespace engine
