// The one registered instance of a class: the object registers itself when it
// is constructed and leaves when it is destroyed, if it is still the one.
#pragma once

template <class T>
class xCTSingleton
{
public:
    // The address of the singleton pointer (null while no instance is registered).
    static T** _GrabPointer() { return &ms_pInstance; }
    static T* GetInstance() { return ms_pInstance; }

protected:
    // The derived object is not built yet, so the downcast only computes its address.
    __attribute__((no_sanitize("vptr"))) xCTSingleton() { ms_pInstance = static_cast<T*>(this); }
    xCTSingleton(xCTSingleton const&) : xCTSingleton() {}
    xCTSingleton& operator=(xCTSingleton const&) { return *this; }
    ~xCTSingleton()
    {
        if (ms_pInstance && static_cast<xCTSingleton*>(ms_pInstance) == this)
            ms_pInstance = nullptr;
    }

private:
    // Constant-initialised, so valid before any static constructor runs.
    inline static T* ms_pInstance = nullptr;
};
