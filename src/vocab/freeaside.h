#pragma once

#include <QThreadPool>

#include <memory>
#include <utility>

// Frees value on Qt's global thread pool: a long list is a hundred thousand
// strings, and the learner need not wait while they go. Only for values
// nobody else changes meanwhile; Qt's shared strings count their references
// atomically, so a copy held elsewhere stays sound.
template <typename T>
void freeAside(T &&value)
{
    auto held = std::make_shared<std::decay_t<T>>(std::forward<T>(value));
    QThreadPool::globalInstance()->start([held = std::move(held)]() mutable { held.reset(); });
}
