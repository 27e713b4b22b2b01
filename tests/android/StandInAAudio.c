/* A stand-in for the device's libaaudio.so: every function the glue's output looks up, with
 * AAudioApi.h's signatures, over one stream that plays nothing. Built as a shared library that
 * AAudioOutput opens with dlopen, as on a device; the test drives it through the standIn_*
 * functions: the format the "device" grants, a pull of the data callback on a thread of its
 * own (as AAudio's), a route change (the error callback on its thread), and the calls it got.
 * Built a second time without AAudioStream_requestPause, as a library missing a function. */
#include <pthread.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "android/AAudioApi.h"

#define STAND_IN_MAX_FRAMES 8192
#define STAND_IN_CALLS_BYTES 8192

struct AAudioStreamBuilderStruct {
    AAudioStream_dataCallback data;
    AAudioStream_errorCallback error;
    void* dataUser;
    void* errorUser;
};

struct AAudioStreamStruct {
    struct AAudioStreamBuilderStruct settings;
    bool started;
};

static struct {
    int32_t sampleRate;
    int32_t channels;
    aaudio_format_t format;
    bool refuseOpen;
    char calls[STAND_IN_CALLS_BYTES]; /* "name(args) " per call, in order */
    AAudioStream* stream;             /* the stream opened last and not closed */
    int openStreams;
    float pulled[STAND_IN_MAX_FRAMES * 2]; /* the last pull, as floats */
    size_t pulledCount;
} device = {48000, 2, AAUDIO_FORMAT_PCM_FLOAT, false, "", NULL, 0, {0}, 0};

static void record(const char* call, int argument, bool hasArgument) {
    size_t used = strlen(device.calls);
    if (hasArgument)
        snprintf(device.calls + used, sizeof device.calls - used, "%s(%d) ", call, argument);
    else
        snprintf(device.calls + used, sizeof device.calls - used, "%s ", call);
}

/* --- AAudio --- */

aaudio_result_t AAudio_createStreamBuilder(AAudioStreamBuilder** builder) {
    record("createStreamBuilder", 0, false);
    *builder = calloc(1, sizeof **builder);
    return AAUDIO_OK;
}

void AAudioStreamBuilder_setDirection(AAudioStreamBuilder* builder, aaudio_direction_t direction) {
    (void)builder;
    record("setDirection", direction, true);
}

void AAudioStreamBuilder_setFormat(AAudioStreamBuilder* builder, aaudio_format_t format) {
    (void)builder;
    record("setFormat", format, true);
}

void AAudioStreamBuilder_setChannelCount(AAudioStreamBuilder* builder, int32_t channelCount) {
    (void)builder;
    record("setChannelCount", channelCount, true);
}

void AAudioStreamBuilder_setSharingMode(AAudioStreamBuilder* builder, aaudio_sharing_mode_t mode) {
    (void)builder;
    record("setSharingMode", mode, true);
}

void AAudioStreamBuilder_setPerformanceMode(AAudioStreamBuilder* builder, aaudio_performance_mode_t mode) {
    (void)builder;
    record("setPerformanceMode", mode, true);
}

void AAudioStreamBuilder_setDataCallback(AAudioStreamBuilder* builder, AAudioStream_dataCallback callback,
                                         void* userData) {
    builder->data = callback;
    builder->dataUser = userData;
    record("setDataCallback", 0, false);
}

void AAudioStreamBuilder_setErrorCallback(AAudioStreamBuilder* builder, AAudioStream_errorCallback callback,
                                          void* userData) {
    builder->error = callback;
    builder->errorUser = userData;
    record("setErrorCallback", 0, false);
}

aaudio_result_t AAudioStreamBuilder_openStream(AAudioStreamBuilder* builder, AAudioStream** stream) {
    record("openStream", 0, false);
    if (device.refuseOpen) return AAUDIO_ERROR_UNAVAILABLE;
    *stream = calloc(1, sizeof **stream);
    (*stream)->settings = *builder;
    device.stream = *stream;
    ++device.openStreams;
    return AAUDIO_OK;
}

aaudio_result_t AAudioStreamBuilder_delete(AAudioStreamBuilder* builder) {
    record("deleteBuilder", 0, false);
    free(builder);
    return AAUDIO_OK;
}

aaudio_result_t AAudioStream_requestStart(AAudioStream* stream) {
    record("requestStart", 0, false);
    stream->started = true;
    return AAUDIO_OK;
}

#ifndef STAND_IN_WITHOUT_PAUSE
aaudio_result_t AAudioStream_requestPause(AAudioStream* stream) {
    record("requestPause", 0, false);
    stream->started = false;
    return AAUDIO_OK;
}
#endif

aaudio_result_t AAudioStream_requestStop(AAudioStream* stream) {
    record("requestStop", 0, false);
    stream->started = false;
    return AAUDIO_OK;
}

aaudio_result_t AAudioStream_close(AAudioStream* stream) {
    record("close", 0, false);
    if (device.stream == stream) device.stream = NULL;
    --device.openStreams;
    free(stream);
    return AAUDIO_OK;
}

aaudio_result_t AAudioStream_waitForStateChange(AAudioStream* stream, aaudio_stream_state_t inputState,
                                                aaudio_stream_state_t* nextState, int64_t timeoutNanoseconds) {
    record("waitForStateChange", inputState, true);
    (void)timeoutNanoseconds;
    *nextState = stream->started ? AAUDIO_STREAM_STATE_STARTED : AAUDIO_STREAM_STATE_STOPPED;
    return AAUDIO_OK;
}

int32_t AAudioStream_getSampleRate(AAudioStream* stream) {
    (void)stream;
    return device.sampleRate;
}

int32_t AAudioStream_getChannelCount(AAudioStream* stream) {
    (void)stream;
    return device.channels;
}

aaudio_format_t AAudioStream_getFormat(AAudioStream* stream) {
    (void)stream;
    return device.format;
}

const char* AAudio_convertResultToText(aaudio_result_t result) {
    return result == AAUDIO_ERROR_UNAVAILABLE ? "AAUDIO_ERROR_UNAVAILABLE" : "AAUDIO_ERROR_OTHER";
}

/* --- the test's controls --- */

/* Forgets every call; the next stream opens at this format (or is refused). */
void standIn_reset(int32_t sampleRate, int32_t channels, aaudio_format_t format, bool refuseOpen) {
    device.sampleRate = sampleRate;
    device.channels = channels;
    device.format = format;
    device.refuseOpen = refuseOpen;
    device.calls[0] = '\0';
    device.pulledCount = 0;
}

const char* standIn_calls(void) { return device.calls; }
int standIn_openStreams(void) { return device.openStreams; }

struct Pull {
    AAudioStream* stream;
    void* buffer;
    int32_t frames;
    aaudio_data_callback_result_t result;
};

static void* runDataCallback(void* argument) {
    struct Pull* pull = argument;
    pull->result = pull->stream->settings.data(pull->stream, pull->stream->settings.dataUser, pull->buffer, pull->frames);
    return NULL;
}

/* Pulls `frames` frames through the data callback on another thread, as the device does, when
 * a stream is started; false (nothing pulled) otherwise. The samples land in standIn_pulled. */
bool standIn_pull(int32_t frames) {
    static float asFloat[STAND_IN_MAX_FRAMES * 2];
    static int16_t asI16[STAND_IN_MAX_FRAMES * 2];
    device.pulledCount = 0;
    AAudioStream* stream = device.stream;
    if (stream == NULL || !stream->started || stream->settings.data == NULL || frames > STAND_IN_MAX_FRAMES)
        return false;
    size_t samples = (size_t)frames * (size_t)device.channels;
    struct Pull pull = {stream, device.format == AAUDIO_FORMAT_PCM_I16 ? (void*)asI16 : (void*)asFloat, frames,
                        AAUDIO_CALLBACK_RESULT_STOP};
    pthread_t audioThread;
    if (pthread_create(&audioThread, NULL, runDataCallback, &pull) != 0) return false;
    pthread_join(audioThread, NULL);
    for (size_t i = 0; i < samples; ++i)
        device.pulled[i] = device.format == AAUDIO_FORMAT_PCM_I16 ? (float)asI16[i] / 32767.0f : asFloat[i];
    device.pulledCount = samples;
    return pull.result == AAUDIO_CALLBACK_RESULT_CONTINUE;
}

const float* standIn_pulled(size_t* count) {
    *count = device.pulledCount;
    return device.pulled;
}

static void* runErrorCallback(void* argument) {
    AAudioStream* stream = argument;
    stream->settings.error(stream, stream->settings.errorUser, AAUDIO_ERROR_DISCONNECTED);
    return NULL;
}

/* The route changed: the error callback, on another thread; the stream pulls no more. */
void standIn_disconnect(void) {
    AAudioStream* stream = device.stream;
    if (stream == NULL || stream->settings.error == NULL) return;
    pthread_t audioThread;
    if (pthread_create(&audioThread, NULL, runErrorCallback, stream) != 0) return;
    pthread_join(audioThread, NULL);
    stream->started = false;
}
