#pragma once
// A view's stream as its observed components see it: on the owner's device it is written, on every other
// device read, value by value in the same order. One stream serves all of a view's observed components in
// turn, so each reads exactly what it wrote on the owner's device; a reader may stop early and leave the rest.
//
//     void OnNetworkSerializeView(engine::net::NetworkStream& stream, const engine::net::MessageInfo&) override {
//         if (stream.IsWriting()) {
//             stream.SendNext(WeaponState);
//         } else if (!stream.ReceiveNext(UpperState)) {
//             return;                                  // nothing more, or another kind: keep the old value
//         }
//     }
#include "engine/net/Values.h"
#include "relay/client/Stream.h"

namespace engine::net {

class NetworkStream {
public:
    explicit NetworkStream(relay::StreamWriter& writer) : m_writer(&writer) {}
    explicit NetworkStream(relay::StreamReader& reader) : m_reader(&reader) {}

    bool IsWriting() const { return m_writer != nullptr; }
    bool IsReading() const { return m_reader != nullptr; }

    // Writing: appends the value (see ToValue). Reading: does nothing.
    template <class T>
    void SendNext(T&& value) {
        if (m_writer) {
            m_writer->Write(ToValue(std::forward<T>(value)));
        }
    }
    // Reading: takes the next value into `out`; false past the end or when it is of another kind (the value
    // is used up either way). Writing: false.
    template <class T>
    bool ReceiveNext(T& out) {
        relay::Value next;
        if (!m_reader || !m_reader->Read(next)) {
            return false;
        }
        return FromValue(next, out);
    }
    // Writes `value` on the owner's device, reads into it elsewhere; false when a read found nothing fitting.
    template <class T>
    bool Serialize(T& value) {
        if (m_writer) {
            SendNext(value);
            return true;
        }
        return ReceiveNext(value);
    }

    // The relay's own stream, for helpers that write and read several values (TransformSmoother).
    relay::StreamWriter* Writer() const { return m_writer; }
    relay::StreamReader* Reader() const { return m_reader; }

private:
    relay::StreamWriter* m_writer = nullptr;
    relay::StreamReader* m_reader = nullptr;
};

}  // namespace engine::net
