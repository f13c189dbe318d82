#include "engine/ParticleBuffer.h"

#include <sys/mman.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

namespace {

// Every sub-step walks all the records. On 4 KiB pages a million records (144 MB) take a
// TLB miss every 28 records; arrays of 2 MiB or more therefore start on a 2 MiB boundary
// and the kernel is asked to back them with huge pages (in runs on this machine the
// workloads on a million records were 4 to 10 % faster). Smaller ones start on a cache line.
constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kCacheLine = 64;

// n default elements, or null when the memory cannot be had.
template <typename Element>
Element* AllocateArray(uint32_t n) {
    const size_t needed = size_t{n} * sizeof(Element);
    const size_t alignment = needed >= kHugePage ? kHugePage : kCacheLine;
    const size_t bytes = (needed + alignment - 1) / alignment * alignment;
    void* memory = std::aligned_alloc(alignment, bytes);
    if (memory == nullptr) return nullptr;
    // Only a hint: without huge pages the records work the same.
    if (alignment == kHugePage) madvise(memory, bytes, MADV_HUGEPAGE);
    // Freeing the memory ends the elements.
    static_assert(std::is_trivially_destructible_v<Element>);
    auto* elements = static_cast<Element*>(memory);
    std::uninitialized_default_construct_n(elements, n);
    return elements;
}

// Counts every buffer ever constructed in the module; never reset.
uint32_t gNextSerialId = 1;

uint32_t TakeSerialId() { return gNextSerialId++; }

}  // namespace

ParticleBuffer::ParticleBuffer() : serialId(TakeSerialId()) {}

ParticleBuffer::ParticleBuffer(const ParticleBuffer& other)
    : name(other.name),
      effectObjectType(other.effectObjectType),
      sourceFiles(other.sourceFiles),
      serialId(TakeSerialId()),
      simulate(other.simulate) {
    Resize(other.count_);
}

void ParticleBuffer::SetFree(uint32_t index) {
    SetFreeState(records_[index]);
    SetFreeState(collisions_[index]);
    SetFreeState(details_[index]);
}

void ParticleBuffer::Reset(double t) {
    for (uint32_t i = 0; i < count_; ++i) SetFree(i);
    firstFreeCandidate_ = 0;
    time_ = t;
}

void ParticleBuffer::ArrayDeleter::operator()(void* memory) const { std::free(memory); }

bool ParticleBuffer::Resize(uint32_t n) {
    FreeRecords();
    count_ = 0;
    if (n > 0) {
        // A group's particle count comes from the user; a count the machine cannot hold
        // leaves the group empty rather than ending the host.
        records_.reset(AllocateArray<ParticleRecord>(n));
        collisions_.reset(AllocateArray<ParticleCollision>(n));
        details_.reset(AllocateArray<ParticleDetails>(n));
        contacts_.reset(new (std::nothrow) ContactRecord[n]);
        if (records_ != nullptr && collisions_ != nullptr && details_ != nullptr && contacts_ != nullptr) count_ = n;
        if (count_ == 0) FreeRecords();
    }
    Reset(0.0);
    return count_ > 0;
}

void ParticleBuffer::FreeRecords() {
    records_.reset();
    collisions_.reset();
    details_.reset();
    contacts_.reset();
}
