#pragma once
// Delivering a poll's worth of replies. Replies queued while the batch runs wait for the next poll; a handler
// that throws leaves the rest of the batch queued in front of them, so one faulty handler loses no reply.
#include <deque>
#include <iterator>
#include <utility>

namespace backend::client {

// Runs `deliver` on each item of `batch` in order. If it throws, the undelivered items are handed to
// `putBack` (in order) before the exception goes on.
template <class T, class Deliver, class PutBack>
void DeliverBatch(std::deque<T>& batch, Deliver&& deliver, PutBack&& putBack) {
    try {
        while (!batch.empty()) {
            T item = std::move(batch.front());
            batch.pop_front();
            deliver(item);
        }
    } catch (...) {
        putBack(batch);
        throw;
    }
}

// Puts what is left of a batch back in front of the replies queued meanwhile.
template <class T>
void Requeue(std::deque<T>& queue, std::deque<T>& rest) {
    queue.insert(queue.begin(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
}

}  // namespace backend::client
