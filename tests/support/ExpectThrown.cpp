// ExpectThrown - checks the parts of a ContentError that a test names.
#include "support/ExpectThrown.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

// Supports the templates in the header: ExpectThrown uses TypeName to word a failure about the
// wrong exception type, and ExpectContentError calls ExpectParts once it has caught an error. The
// parts are checked independently, so one error can raise several failures.
std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           &std::free);
    // Falls back to the raw name when demangling fails. The returned string is a copy, made before
    // the buffer is freed.
    return status == 0 && name ? name.get() : type.name();
}

void ExpectParts(const ContentError& error, const ContentErrorParts& expected, SourceLocation where) {
    const std::string message = error.what();
    const char* file = where.file_name();
    const int line = static_cast<int>(where.line());
    // An unset part is skipped, but one set to "" is compared and demands an empty name.
    if (expected.file && error.File() != *expected.file)
        ADD_FAILURE_AT(file, line) << "names the file \"" << error.File() << "\", not \"" << *expected.file << "\": " << message;
    if (expected.object && error.Object() != *expected.object)
        ADD_FAILURE_AT(file, line) << "names the object \"" << error.Object() << "\", not \"" << *expected.object
                                   << "\": " << message;
    if (expected.field && error.FieldName() != *expected.field)
        ADD_FAILURE_AT(file, line) << "names the field \"" << error.FieldName() << "\", not \"" << *expected.field
                                   << "\": " << message;
    // Needs no such guard: the default empty text is found in any string.
    if (error.Problem().find(expected.problem) == std::string::npos)
        ADD_FAILURE_AT(file, line) << "the problem does not say \"" << expected.problem << "\": " << message;
    for (const std::string& m : expected.mentions)
        if (message.find(m) == std::string::npos) ADD_FAILURE_AT(file, line) << "does not mention \"" << m << "\": " << message;
}
