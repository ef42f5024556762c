#version 100
// The vertical step of the blur.
precision mediump float;
uniform sampler2D u_texture0;
uniform vec2 u_texelSize;
varying vec4 v_color;
varying vec2 v_texCoord;

// Nine taps of a Gaussian; u_texelSize is one texel of the source (zero leaves the picture sharp).
void main() {
    vec2 offset = u_texelSize * vec2(0.0, 1.0);
    vec4 sum = texture2D(u_texture0, v_texCoord) * 0.2270270;
    sum += (texture2D(u_texture0, v_texCoord + offset * 1.3846154) +
            texture2D(u_texture0, v_texCoord - offset * 1.3846154)) * 0.3162162;
    sum += (texture2D(u_texture0, v_texCoord + offset * 3.2307692) +
            texture2D(u_texture0, v_texCoord - offset * 3.2307692)) * 0.0702703;
    gl_FragColor = vec4(sum.rgb, 1.0);
}
