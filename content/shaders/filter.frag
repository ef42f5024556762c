#version 100
// A colour filter: the picture turned towards the vertex colour by its brightness, as far as the vertex alpha says.
precision mediump float;
uniform sampler2D u_texture0;
varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    vec3 texel = texture2D(u_texture0, v_texCoord).rgb;
    float grey = dot(texel, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(mix(texel, grey * v_color.rgb, v_color.a), 1.0);
}
