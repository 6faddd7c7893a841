#pragma once

namespace qb {

// A process-wide service behind an interface: `T::current()` is the installed instance, or
// `T::fallback()` (the system implementation) when none is installed. Tests swap in fakes with
// ServiceOverride.
template <class T> class ProcessService {
public:
    static T& current()
    {
        if (T* installed = slot())
            return *installed;
        return T::fallback();
    }
    static void install(T* instance) { slot() = instance; }
    static T* installed() { return slot(); }

protected:
    ~ProcessService() = default;

private:
    static T*& slot()
    {
        static T* instance = nullptr;
        return instance;
    }
};

// Installs a replacement for its lifetime and restores the previous one after.
template <class T> class ServiceOverride {
public:
    explicit ServiceOverride(T& replacement) : _previous(T::installed()) { T::install(&replacement); }
    ~ServiceOverride() { T::install(_previous); }
    ServiceOverride(const ServiceOverride&) = delete;
    ServiceOverride& operator=(const ServiceOverride&) = delete;

private:
    T* _previous;
};

} // namespace qb
