// SettingError - a component refusing one of its own settings after they were read (OnSettingsLoaded).
//
// It names the setting as a path inside the component ("climbSpeed", "jumpCheck.ray1data.multiRaySteps",
// "onClick[0].operation"); the loader turns it into a ContentError that adds the file, the object and the
// component type, exactly as it names a setting that it refuses while reading it:
// "templates/Runner.json: Runner: StairClimb.climbSpeed: must be above 0 ...".
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class SettingError : public std::runtime_error {
public:
    SettingError(std::string field, std::string problem)
        : std::runtime_error(field + ": " + problem), field_(std::move(field)), problem_(std::move(problem)) {}

    const std::string& Field() const { return field_; }
    const std::string& Problem() const { return problem_; }

    // The same refusal seen from the record or list that holds the setting: "jumpCheck" + "ray1data" is
    // "jumpCheck.ray1data", "onClick" + "[0].operation" is "onClick[0].operation".
    SettingError Within(std::string_view outer) const { return SettingError(Join(outer, field_), problem_); }

    // `inner` as a path below `outer`; either may be empty.
    static std::string Join(std::string_view outer, std::string_view inner) {
        if (outer.empty()) return std::string(inner);
        if (inner.empty()) return std::string(outer);
        return std::string(outer) + (inner.front() == '[' ? "" : ".") + std::string(inner);
    }

private:
    std::string field_, problem_;
};
