// ContentError - a problem in a content file, naming the file, the object path and the field.
#pragma once

#include <stdexcept>
#include <string>

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string object, std::string field, std::string problem)
        : std::runtime_error(Format(file, object, field, problem)),
          file_(std::move(file)), object_(std::move(object)), field_(std::move(field)), problem_(std::move(problem)) {}

    const std::string& File() const { return file_; }
    const std::string& Object() const { return object_; }
    const std::string& FieldName() const { return field_; }
    const std::string& Problem() const { return problem_; }

    // "file: object: field: problem", leaving out the parts that are empty.
    static std::string Format(const std::string& file, const std::string& object, const std::string& field,
                              const std::string& problem) {
        std::string out = file.empty() ? "(no file)" : file;
        if (!object.empty()) out += ": " + object;
        if (!field.empty()) out += ": " + field;
        return out + ": " + problem;
    }

private:
    std::string file_, object_, field_, problem_;
};
