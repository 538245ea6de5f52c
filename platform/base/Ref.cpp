/*
 * Counts references and deletes an object when its last one is released; autorelease() defers one
 * release until the shared pool is cleared.
 */
#include "base/Ref.h"

#include <algorithm>

#include "base/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() { ++m_uReferenceCount; }

void Ref::release() {
    if (m_uReferenceCount == 0) {
        log("%s(%u): CHECK(%s)", __FILE__, __LINE__, "m_uReferenceCount > 0");
        return;
    }
    if (--m_uReferenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

// Takes no reference of its own; an object added twice is released twice.
void AutoreleasePool::addObject(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::clear() {
    // Releasing may run destructors that add to the pool, so the loop walks a separate list.
    std::vector<Ref*> objects;
    objects.swap(m_objects);
    for (Ref* obj : objects) obj->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
