#pragma once

#include <QLibrary>
#include <QString>

#include <mutex>
#include <stdexcept>
#include <type_traits>

namespace platform {

/**
 * A system library the program opens when it first needs it, not when it
 * starts: the FTP client, the print queues' raw jobs and the database
 * connector each bring a dozen libraries of their own, which the login window
 * does not need and whose loading came before its first paint.
 *
 * The program's own code names the library's functions through a table
 * (see BRANNOCK_LAZY_FUNCTION) and never links them, so the library is read
 * from disk, and its functions looked up, on the first call only.
 */
class LazyLibrary
{
public:
    /** name and major version as the loader knows them ("curl", 4: libcurl.so.4); what says what needs it. */
    LazyLibrary(const char* name, int version, const char* what) : m_name(name), m_version(version), m_what(what) {}
    /** A library known by its whole file name ("libhpdf-2.3.0.so": its version is in the name, not after ".so"). */
    LazyLibrary(const char* fileName, const char* what) : m_name(fileName), m_version(WholeFileName), m_what(what) {}

    /** The function symbol of the library, opening it first; throws std::runtime_error when either is missing. */
    QFunctionPointer function(const char* symbol);

private:
    static constexpr int WholeFileName = -1;
    const char* m_name;
    int m_version;
    const char* m_what;
    std::once_flag m_opened;
    QLibrary m_library;
};

/**
 * A table of a library's functions (a struct of BRANNOCK_LAZY_FUNCTION
 * members and its LazyLibrary), made by its first use and kept to the end,
 * so that the library stays loaded while anything may still call it. A
 * library or function that is missing is thrown as Error, made from the
 * message (as std::runtime_error when Error is void), and the next use tries
 * again.
 */
template <typename Table, typename Error = void>
const Table& lazyTable()
{
    static const Table* const opened = [] {
        if constexpr (std::is_void_v<Error>) {
            return new Table;
        } else {
            try {
                return new Table;
            } catch (const std::runtime_error& e) {
                throw Error(QString::fromUtf8(e.what()));
            }
        }
    }();
    return *opened;
}

} // namespace platform

// A member of a function table named and typed as the library's function f
// (declared by its header), looked up in the table's LazyLibrary `library`
// when the table is made. decltype does not refer to the symbol, so nothing
// of the library is linked.
#define BRANNOCK_LAZY_FUNCTION(f) \
    decltype(&::f) f = reinterpret_cast<decltype(&::f)>(library.function(#f))
