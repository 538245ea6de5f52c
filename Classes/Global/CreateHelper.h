#pragma once
#include <new>
#include <utility>

// The engine's creation pattern for game objects: a non-throwing allocation, the object's own
// init, then autorelease; null (and the object deleted) when either fails.
template <typename T, typename... Args>
T* CreateAutoreleased(Args&&... args) {
    T* p = new (std::nothrow) T();
    if (!p) return nullptr;
    if (!p->init(std::forward<Args>(args)...)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

// The end of a create() that allocated and set up the object itself: an object whose set-up
// worked is autoreleased and returned; one whose set-up failed is released (and so deleted) and
// null is returned.
template <class T>
T* finishCreate(T* pObject, bool bOk) {
    if (!bOk) {
        pObject->release();
        return nullptr;
    }
    pObject->autorelease();
    return pObject;
}
